#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class App;
}

namespace eng::sdl {

class SdlBackend;

/// A tap fed at a window pixel: down before frame `frame` (1-based), up before the next.
struct ScriptedTap {
    Vec2 at;
    int frame = 1;
};

struct RunOptions {
    int frames = 0;  ///< stop after this many frames; 0 runs until the window closes
    /// Written from the last frame when frames > 0.
    std::filesystem::path screenshot;
    std::vector<ScriptedTap> taps;
    /// Steps exactly 1 / target frame rate per frame and never sleeps (headless, scripted runs).
    bool fixedStep = false;
    /// Runs before every frame, after the window's events (a bot feeding the pointer).
    std::function<void()> beforeFrame;
    /// Ends the run once it holds, tested before every frame.
    std::function<bool()> until;
};

/// The frame loop of a real window: events, one App frame with the scene drawn in its render
/// slot, screenshots, present, then a sleep until the next frame is due (vsync may already
/// have waited). While the window is minimised it blocks on the next event: no frames run.
class SdlRunner {
public:
    SdlRunner(App& app, SdlBackend& backend, RunOptions options);
    /// Returns the process exit code.
    int Run();
    int FramesRun() const { return frames_; }

private:
    void FeedTaps();
    App& app_;
    SdlBackend& backend_;
    RunOptions options_;
    int frames_ = 0;
};

}  // namespace eng::sdl
