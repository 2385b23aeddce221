#pragma once
#include <SDL.h>

#include <memory>

#include "engine/render/DrawList.h"

namespace eng::sdl {

/// A window rectangle in GL's terms: whole pixels, counted from the drawable's bottom-left.
struct GlWindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GlWindowRect&) const = default;
};

/// The whole pixels that cover `rect` (window pixels, y down), clamped to a `width` x `height`
/// drawable and turned to count from its bottom row. Empty when nothing of it is inside.
GlWindowRect ToGlWindowRect(const RectF& rect, int width, int height);

/// What TUBESORT_RENDERER asks of a window: nothing (the game chooses), "software" or "gl".
enum class RendererSetting { Auto, Software, Gl, Unknown };
RendererSetting ParseRendererSetting(const char* value);
/// Whether a window keeps the accelerated renderer it got, given the setting and whether its
/// GL driver draws on the CPU. Such a driver loses to the software renderer on every frame
/// (and wakes a thread per core for each one), so it gives way unless "gl" is asked for.
bool KeepAccelerated(RendererSetting setting, bool glOnCpu);

/// Puts part of the back buffer on the window, leaving the back buffer as it is, on a GL
/// driver that draws on the CPU under X. There a swap copies the whole window whatever
/// changed, and a renderer that keeps its frame in a picture of its own must also copy that
/// picture whole into the back buffer each frame: for a frame in which only a small thing
/// moved, those two full-window copies were most of its cost. With this, the frame is drawn
/// into the back buffer itself, only where it changed, and only that part is shown.
///
/// A GPU copies for nothing and swaps in step with the display, so it keeps the swap.
class PartialPresent {
public:
    /// The way for `renderer`, or null: not SDL's OpenGL renderer on X, a GL driver on a GPU,
    /// or one that cannot copy part of its back buffer.
    static std::unique_ptr<PartialPresent> Find(SDL_Renderer* renderer);
    /// Whether `renderer` is SDL's OpenGL renderer on X whose driver says it is not
    /// accelerated (it draws on the CPU).
    static bool DrawsOnCpu(SDL_Renderer* renderer);

    /// Shows `rect` (window pixels) of what has been drawn into the back buffer. False when
    /// the display refused the copy: the caller swaps from then on.
    bool Show(SDL_Renderer* renderer, const RectF& rect, int width, int height) const;

private:
    using ErrorHandler = int (*)(void* display, void* event);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler handler);
    using Sync = int (*)(void* display, int discard);
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w,
                                   int h);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    struct Calls {
        CopySubBuffer copy;
        CurrentDisplay display;
        CurrentDrawable drawable;
        SetErrorHandler setErrorHandler;
        Sync sync;
    };
    explicit PartialPresent(Calls gl) : gl_(gl) {}
    Calls gl_;
};

}  // namespace eng::sdl
