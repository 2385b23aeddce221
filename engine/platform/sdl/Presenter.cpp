/*
 * Tries the ways of showing a frame in a fixed order and hands the caller sole ownership of the
 * first that fits the renderer.
 */
#include "engine/platform/sdl/Presenter.h"

#include "engine/platform/sdl/CanvasPresenter.h"
#include "engine/platform/sdl/GlPartialPresenter.h"
#include "engine/platform/sdl/SoftwareWindowPresenter.h"
#include "engine/platform/sdl/WholeFramePresenter.h"

namespace eng::sdl {

std::unique_ptr<Presenter> ChoosePresenter(SDL_Window* window, SDL_Renderer* renderer,
                                           bool accelerated, bool headless) {
    if (accelerated) {
        if (auto partial = PartialPresent::Find(renderer))
            return std::make_unique<GlPartialPresenter>(renderer, std::move(partial));
        return std::make_unique<CanvasPresenter>(renderer);
    }
    // An accelerated renderer has returned by now, so `headless` decides only between the two
    // software ways.
    if (!headless) return std::make_unique<SoftwareWindowPresenter>(window, renderer);
    return std::make_unique<WholeFramePresenter>(renderer);
}

}  // namespace eng::sdl
