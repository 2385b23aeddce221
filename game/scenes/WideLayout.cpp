#include "game/scenes/WideLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "game/board/HolderLayout.h"

namespace WideLayout {

eng::Vec2 CanvasUnits(int width, int height) {
    const float k = eng::ui::Canvas::FitScale(width, height);
    return {float(std::max(1, width)) / k, float(std::max(1, height)) / k};
}

MenuColumns MenuColumnsFor(int width, int height) {
    if (!HolderLayout::IsWide(width, height)) return {};
    const eng::Vec2 c = CanvasUnits(width, height);
    // A quarter of the width each side, held together on an ultra-wide screen.
    const float x = std::min(c.x / 4, 900.f);
    // The buttons' stack (PLAY to the links' captions) is centred between the top bar and
    // the bottom edge; the tubes stand in the middle of the left column, under the title.
    return {.leftX = -x,
            .rightX = x,
            .leftLift = -230,
            .rightLift = 300,
            .heroY = -260,
            .heroScale = 1.3f,
            .wide = true};
}

Grid GridFor(int width, int height, float cell, float gap, float frameMargin, float portraitFrame) {
    if (!HolderLayout::IsWide(width, height)) return {4, portraitFrame};
    const eng::Vec2 c = CanvasUnits(width, height);
    const int columns =
        std::max(4, int(std::floor((0.9f * c.x - frameMargin + gap) / (cell + gap))));
    return {columns, float(columns) * (cell + gap) - gap + frameMargin};
}

int CardsPerRow(int width, int height, float card, float gap) {
    if (!HolderLayout::IsWide(width, height)) return 2;
    const eng::Vec2 c = CanvasUnits(width, height);
    return std::max(2, int(std::floor((0.92f * c.x + gap) / (card + gap))));
}

}  // namespace WideLayout
