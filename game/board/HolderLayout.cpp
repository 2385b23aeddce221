#include "game/board/HolderLayout.h"

#include <algorithm>

namespace HolderLayout {

std::vector<eng::Vec2> PositionsForHolders(int count, float distance, eng::Vec2 center,
                                           int screenWidth, int screenHeight, float& expectWidth) {
    const float d = distance;
    expectWidth = float(kMaxSingleRow) * d;
    std::vector<eng::Vec2> points;
    if (count <= 0) return points;
    points.reserve(std::size_t(count));

    if (count <= kMaxSingleRow) {
        const eng::Vec2 first{center.x - float(count - 1) * 0.5f * d, center.y - 1};
        expectWidth = std::max(expectWidth, d * float(count));
        for (int i = 0; i < count; ++i) points.push_back({first.x + d * float(i), first.y});
        return points;
    }

    // The upper row takes the larger half; each row is centred on its own.
    const int upper = (count + 1) / 2;
    const int lower = count - upper;
    if (d * float(upper + 1) > expectWidth) expectWidth = d * float(upper + 1);
    // World height of the view when its width is expectWidth: the rows sit a sixth of it
    // above and below the centre.
    const float h = expectWidth / (float(screenWidth) / float(screenHeight));
    const eng::Vec2 top{center.x - float(upper - 1) * 0.5f * d, center.y + h / 6 - 1};
    for (int i = 0; i < upper; ++i) points.push_back({top.x + d * float(i), top.y});
    const eng::Vec2 bottom{center.x - float(lower - 1) * 0.5f * d, center.y - h / 6 - 1};
    for (int j = 0; j < lower; ++j) points.push_back({bottom.x + d * float(j), bottom.y});
    return points;
}

float CameraSizeFor(float expectWidth, int screenWidth, int screenHeight) {
    return expectWidth * 0.5f * float(screenHeight) / float(screenWidth) + 2;
}

float HolderScaleFor(int count, float distance, eng::Vec2 center, int screenWidth, int screenHeight,
                     const HolderFit& fit) {
    float expectWidth = 0;
    const auto points = PositionsForHolders(std::max(1, count), distance, center, screenWidth,
                                            screenHeight, expectWidth);
    // The view is centred on the camera at the world origin, as the board scene has it.
    const float half = CameraSizeFor(expectWidth, screenWidth, screenHeight);
    const float top = half - 2 * half * fit.topShare - fit.gap;
    const float bottom = -half + 2 * half * fit.bottomShare + fit.gap;
    const float upper = points.front().y, lower = points.back().y;
    float s = fit.widthShare * distance / fit.width;
    s = std::min(s, (top - upper - fit.aboveFixed) / fit.above);
    if (fit.below > 0) s = std::min(s, (lower - bottom) / fit.below);
    if (upper > lower)  // two rows: the lower row's lifted ball stays under the upper row
        s = std::min(s, (upper - lower - fit.gap - fit.aboveFixed) / (fit.above + fit.below));
    return std::max(s, 0.f);
}

int LayoutWidthFor(int count, float distance, eng::Vec2 center, int roomWidth, int screenHeight,
                   const HolderFit& fit) {
    roomWidth = std::max(1, roomWidth);
    screenHeight = std::max(1, screenHeight);
    // Screen pixels a holder unit takes: the holder scale times the camera's pixels per unit.
    auto drawn = [&](int width) {
        float expectWidth = 0;
        PositionsForHolders(std::max(1, count), distance, center, width, screenHeight, expectWidth);
        const float ppu =
            float(screenHeight) / (2 * CameraSizeFor(expectWidth, width, screenHeight));
        return HolderScaleFor(count, distance, center, width, screenHeight, fit) * ppu;
    };
    int best = roomWidth;
    float bestDrawn = drawn(roomWidth);
    // From a tall portrait view up to the room, in small steps: the function has one peak.
    const int narrowest = std::min(roomWidth, screenHeight / 3);
    constexpr int kSteps = 64;
    for (int i = 0; i < kSteps; ++i) {
        const int width = narrowest + (roomWidth - narrowest) * i / kSteps;
        const float d = drawn(width);
        if (d > bestDrawn * 1.001f) {
            best = width;
            bestDrawn = d;
        }
    }
    return best;
}

bool IsWide(int screenWidth, int screenHeight) {
    return 3 * screenWidth > 4 * screenHeight;
}

int BackgroundEntryFor(int positions, int listLength) {
    if (listLength <= 0) return -1;
    return std::clamp(positions - 1, 0, listLength - 1);
}

}  // namespace HolderLayout
