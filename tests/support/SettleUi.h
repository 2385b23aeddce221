// Layout rows place their children while a canvas is walked (for drawing or for a click).
// A test that reads rectangles between frames walks every canvas first, so that what it reads
// is what the next frame draws, whichever canvas lies on top at any point.
#pragma once

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"

namespace test {

inline void SettleUi() {
    eng::ui::CanvasWalk walk;
    for (eng::ui::Canvas* canvas : eng::ui::Canvas::Sorted())
        walk.Run(*canvas, eng::Screen::Width(), eng::Screen::Height());
}

}  // namespace test
