/*
 * BeginFrame turns the renderer to the canvas and returns whether earlier pixels are still in it;
 * EndFrame must follow before Present, or the swap shows no copy of them.
 */
#include "engine/platform/sdl/CanvasPresenter.h"

#include "engine/core/Log.h"

namespace eng::sdl {

bool CanvasPresenter::BeginFrame(int width, int height) {
    drawing_ = false;
    bool kept = true;
    if (!canvas_ || width_ != width || height_ != height) {
        canvas_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
        if (!canvas_) {
            if (!told_)
                Log::Warning("no canvas to keep frames in (", SDL_GetError(),
                             "): every frame is drawn whole");
            told_ = true;
            // With drawing_ still false, EndFrame does nothing; the null canvas_ makes the next
            // frame try again.
            return false;
        }
        width_ = width;
        height_ = height;
        SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
        kept = false;  // a new canvas holds nothing yet
    }
    SDL_SetRenderTarget(renderer_, canvas_.get());
    drawing_ = true;
    return kept;
}

void CanvasPresenter::EndFrame() {
    if (!drawing_) return;
    // The target goes back to the window first: a texture cannot be copied while being drawn into.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
    drawing_ = false;
}

}  // namespace eng::sdl
