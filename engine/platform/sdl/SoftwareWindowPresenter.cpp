/*
 * Shows a drawn frame either by a full SDL present or by flushing the renderer's queued draws into
 * the window's pixels, then sending just the damaged rectangle.
 */
#include "engine/platform/sdl/SoftwareWindowPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::sdl {

Shown SoftwareWindowPresenter::Present(const RectF& damage, bool whole, int width, int height) {
    if (whole) {
        SDL_RenderPresent(renderer_);
        return Shown::Kept;
    }
    // The window's pixels hold the frame: only the damage goes to the display.
    SDL_RenderFlush(renderer_);
    // Rounds outward so partly covered edge pixels are sent too: x from 10.4 to 20.2 gives 10 to
    // 21, 11 wide.
    const int x0 = std::max(0, int(std::floor(damage.x)));
    const int y0 = std::max(0, int(std::floor(damage.y)));
    const int x1 = std::min(width, int(std::ceil(damage.XMax())));
    const int y1 = std::min(height, int(std::ceil(damage.YMax())));
    const SDL_Rect shown{x0, y0, x1 - x0, y1 - y0};
    // Damage empty or outside the window skips the update and counts as Kept.
    if (shown.w > 0 && shown.h > 0 && SDL_UpdateWindowSurfaceRects(window_, &shown, 1) != 0) {
        Log::Warning("part of a frame could not be shown (", SDL_GetError(),
                     "): the next frame is drawn whole");
        return Shown::Lost;
    }
    return Shown::Kept;
}

}  // namespace eng::sdl
