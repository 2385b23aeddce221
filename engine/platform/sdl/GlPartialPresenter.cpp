#include "engine/platform/sdl/GlPartialPresenter.h"

#include "engine/core/Log.h"

namespace eng::sdl {

Shown GlPartialPresenter::Present(const RectF& damage, bool, int width, int height) {
    if (!swapNext_) {
        if (partial_->Show(renderer_, damage, width, height)) return Shown::Kept;
        Log::Warning("the display refused to show part of a frame: frames are swapped whole");
        return Shown::GiveWay;
    }
    SDL_RenderPresent(renderer_);
    // The driver takes a new window size at a swap, and leaves the back buffer undefined.
    swapNext_ = false;
    return Shown::Lost;
}

}  // namespace eng::sdl
