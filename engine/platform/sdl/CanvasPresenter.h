#pragma once
#include "engine/platform/sdl/Presenter.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace eng::sdl {

/// An accelerated renderer keeps no back buffer from one present to the next: the frame is
/// drawn into a picture of the window's size (the canvas), which keeps it, and the canvas is
/// copied to the back buffer and swapped. Only what changed is drawn into the canvas
/// (bench/platform_sdl/FrameBench: a frame where the pointer alone moved).
class CanvasPresenter : public Presenter {
public:
    explicit CanvasPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool BeginFrame(int width, int height) override;
    void EndFrame() override;
    Shown Present(const RectF&, bool, int, int) override {
        SDL_RenderPresent(renderer_);
        return Shown::Kept;
    }

private:
    SDL_Renderer* renderer_;
    TexturePtr canvas_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;  // this frame is being drawn into the canvas
    bool told_ = false;     // the log has said that no canvas can be made
};

}  // namespace eng::sdl
