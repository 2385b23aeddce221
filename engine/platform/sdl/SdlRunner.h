#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/SdlInput.h"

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

/// The frame loop of a window. `Step` is one frame: events, one App frame with the scene
/// drawn in its render slot, screenshots, present. It never waits, so a host that calls it
/// once per display refresh (a browser's animation callback) drives the game with it alone.
/// `Run` is the desktop's loop around it: Step, then a sleep until the next frame is due
/// (vsync may already have waited); while the window is minimised it blocks on the next
/// event and no frames run.
///
/// The runner also keeps the process's heap policy: freed memory is kept for reuse from
/// frame to frame, and handed back once pictures painted on workers are all in.
class SdlRunner {
public:
    SdlRunner(App& app, SdlBackend& backend, RunOptions options);
    /// Runs frames until the window closes, the game quits, `until` holds or the last of
    /// `frames` has run. Returns the process exit code.
    int Run();
    /// One frame now, by the time since the last (the fixed step with `fixedStep`). False
    /// when the run is over and no frame ran, or the frame run was the last of `frames`.
    bool Step();
    int FramesRun() const { return frames_; }

private:
    bool Over() const;
    // The frame itself; false when it was the last one.
    bool Frame();
    void FeedTaps();
    // Sleeps in the event queue until `due`; false when the window was closed meanwhile.
    bool SleepUntil(Uint64 due);
    App& app_;
    SdlBackend& backend_;
    RunOptions options_;
    SdlInput input_;
    double freq_ = 1;
    Uint64 last_ = 0;        // when the frame before started
    Uint64 frameStart_ = 0;  // when the frame just run started
    Uint64 frameDue_ = 0;    // its length at the frame rate it started with (counter ticks)
    bool reportFrames_ = false;
    bool waitFailed_ = false;
    int frames_ = 0;
};

}  // namespace eng::sdl
