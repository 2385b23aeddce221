#pragma once
#include <functional>

#include "engine/gfx/Image.h"
#include "game/art/Canvas.h"

namespace art {

/// Paints a large picture by running `painter` once per horizontal band, on several threads,
/// and joins the bands. The painter must draw the same calls every time (seeded randomness
/// created inside it, no shared mutable state); then the result equals a single-band paint.
eng::Image PaintInBands(int widthPx, int heightPx, const std::function<void(Canvas&)>& painter,
                        int maxThreads = 0);

}  // namespace art
