#pragma once
#include <memory>

#include "engine/platform/sdl/PartialPresent.h"
#include "engine/platform/sdl/Presenter.h"

namespace eng::sdl {

/// A GL driver that draws on the CPU under X: the back buffer keeps the frame, only what
/// changed is drawn into it and only that part is copied to the window (PartialPresent), so
/// a frame where the pointer alone moved costs no full-window copy
/// (bench/platform_sdl/FrameBench, with TUBESORT_RENDERER=gl). The driver takes a new window
/// size only at a swap, so the frame after a resize is swapped, and the one after a swap is
/// drawn whole. A copy the display refuses gives way to a canvas for the rest of the run.
class GlPartialPresenter : public Presenter {
public:
    GlPartialPresenter(SDL_Renderer* renderer, std::unique_ptr<PartialPresent> partial)
        : renderer_(renderer), partial_(std::move(partial)) {}
    bool BeginFrame(int, int) override { return true; }
    Shown Present(const RectF& damage, bool whole, int width, int height) override;
    void Resized() override { swapNext_ = true; }
    const char* Describe() const override { return ", GL on the CPU: shows only what changed"; }

private:
    SDL_Renderer* renderer_;
    std::unique_ptr<PartialPresent> partial_;
    bool swapNext_ = true;
};

}  // namespace eng::sdl
