#pragma once
#include "engine/platform/sdl/Presenter.h"

namespace eng::sdl {

/// Every frame drawn whole into the back buffer and swapped: headless runs (whose pixels
/// are read back, never shown), and a browser's canvas, whose back buffer is cleared after
/// each frame it shows.
class WholeFramePresenter : public Presenter {
public:
    explicit WholeFramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool BeginFrame(int, int) override { return false; }
    Shown Present(const RectF&, bool, int, int) override {
        SDL_RenderPresent(renderer_);
        return Shown::Kept;
    }

private:
    SDL_Renderer* renderer_;
};

}  // namespace eng::sdl
