#pragma once
#include "engine/platform/sdl/Presenter.h"

namespace eng::sdl {

/// The software renderer on a window draws into the window's own pixels, which keep the
/// frame from one present to the next: only what changed is drawn, and only that part goes
/// to the display (bench/platform_sdl/FrameBench and IdleBench: a still level whose pointer
/// bobs).
class SoftwareWindowPresenter : public Presenter {
public:
    SoftwareWindowPresenter(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer) {}
    bool BeginFrame(int, int) override { return true; }
    Shown Present(const RectF& damage, bool whole, int width, int height) override;
    const char* Describe() const override { return ", shows only what changed"; }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace eng::sdl
