#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// The game's own icon (window, desktop menu, package): three tubes on a rounded square,
/// two of them sorted, the third still waiting for its last ball, which hovers above it.
/// Square, `sizePx` wide, transparent outside the rounded square.
eng::Image AppIcon(int sizePx);

}  // namespace art
