#pragma once
#include <SDL.h>

#include <memory>

#include "engine/render/DrawList.h"

namespace eng::sdl {

/// What became of the pixels a presenter keeps between frames once a frame was shown.
enum class Shown {
    Kept,     ///< they still hold the frame: the next frame may draw only what changed
    Lost,     ///< they are gone (a swap, a refused copy): the next frame is drawn whole
    GiveWay,  ///< this way of showing frames failed for good: the window takes a canvas
};

/// One way of getting a drawn frame onto the window, chosen once when the window is made:
/// where the frame is drawn (the back buffer or a picture that keeps it), whether the pixels
/// of the frame before survive into the next one, and how the frame reaches the screen.
class Presenter {
public:
    virtual ~Presenter() = default;

    /// Readies the target for a frame of `width` x `height` pixels and makes it the renderer's
    /// target. True when it still holds the frame shown before, so only what changed need be
    /// drawn; false when the frame must be drawn whole.
    virtual bool BeginFrame(int width, int height) = 0;
    /// The list has been drawn into the target: whatever the back buffer needs before it is
    /// read or shown happens here.
    virtual void EndFrame() {}
    /// Shows the frame: `damage` (window pixels) is the part drawn again, the whole window
    /// when `whole`.
    virtual Shown Present(const RectF& damage, bool whole, int width, int height) = 0;
    /// The window changed size.
    virtual void Resized() {}
    /// How the window's log line describes this way ("" for nothing to add).
    virtual const char* Describe() const { return ""; }
};

/// The way for a window: the GL partial present where the driver allows it, a canvas on any
/// other accelerated renderer, the window's own pixels on a software renderer with a window,
/// and whole frames headless.
std::unique_ptr<Presenter> ChoosePresenter(SDL_Window* window, SDL_Renderer* renderer,
                                           bool accelerated, bool headless);

}  // namespace eng::sdl
