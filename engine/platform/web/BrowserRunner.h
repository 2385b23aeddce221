#pragma once
#include <functional>

#include "engine/platform/sdl/SdlInput.h"

namespace eng {
class App;
}

namespace eng::web {

/// The frame loop in the browser: the page calls Frame once per display frame (its animation
/// frame), which takes the events in, steps the app by the time that went by and draws
/// (a frame that shows what the screen shows already draws nothing, as on the desktop). It
/// never waits on the main thread: a hidden tab simply gets no animation frames, and the
/// workers paint the art and run the searches beside it.
class BrowserRunner {
public:
    BrowserRunner(App& app, sdl::SdlBackend& backend);
    BrowserRunner(const BrowserRunner&) = delete;
    BrowserRunner& operator=(const BrowserRunner&) = delete;
    /// Hands the loop to the browser and returns; the runner must live on. From then on the
    /// screen's safe area follows the page's safe-area insets.
    void Start();
    /// Runs `then` once, right after the first frame has been shown: what the first frame
    /// need not wait for (the sound device) starts there.
    void AfterFirstFrame(std::function<void()> then) { afterFirst_ = std::move(then); }

private:
    static void FollowSafeArea();
    static void Step(void* self);
    void Frame();
    App& app_;
    sdl::SdlBackend& backend_;
    sdl::SdlInput input_;
    double last_ = 0;  // milliseconds, the page's clock
    std::function<void()> afterFirst_;
};

}  // namespace eng::web
