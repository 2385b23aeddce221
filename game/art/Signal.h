#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// The network picture of the no-connection screens: a wireless fan, struck through with a
/// red bar when `crossed` (no network), whole while a search looks for one.
eng::Image SignalIcon(int sizePx, bool crossed);

}  // namespace art
