#include "engine/platform/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlInput.h"

namespace eng::sdl {
namespace {

// A software GL driver takes several megabytes of scratch memory for every frame it draws and
// gives it back at the end. By default the C library hands that much back to the system at
// once and takes it again on the next frame, so each drawn frame faulted in and cleared fresh
// pages: about a third of the CPU of a still level whose pointer bobs. Keeping up to 32 MB
// of freed memory for reuse costs no more at the peak (the same pages were in use a moment
// before).
void KeepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_TRIM_THRESHOLD, 32 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

SdlRunner::SdlRunner(App& app, SdlBackend& backend, RunOptions options)
    : app_(app), backend_(backend), options_(std::move(options)) {}

void SdlRunner::FeedTaps() {
    int next = frames_ + 1;
    for (const ScriptedTap& t : options_.taps) {
        // Scripted taps are window pixels, like the mouse's.
        if (t.frame == next) Input::FeedPointerDown(Screen::WindowToGame(t.at));
        if (t.frame + 1 == next) Input::FeedPointerUp(Screen::WindowToGame(t.at));
    }
}

int SdlRunner::Run() {
    KeepFreedMemoryForTheNextFrame();
    SdlInput input(backend_);
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    SDL_Event e;
    bool waitFailed = false;
    const char* report = std::getenv("TUBESORT_REPORT_FRAME_TIMES");
    const bool reportFrames = report && *report;
    while (!app_.QuitRequested() && !(options_.until && options_.until())) {
        if (input.InBackground() && !options_.fixedStep) {
            // In the background: sleep in the event queue until the window comes back.
            if (SDL_WaitEvent(&e)) {
                input.Handle(e);
            } else {
                // A failing wait returns at once; without a pause the loop would spin.
                if (!waitFailed) Log::Error("waiting for window events failed: ", SDL_GetError());
                waitFailed = true;
                SDL_Delay(100);
            }
            if (input.QuitAsked()) break;
            last = SDL_GetPerformanceCounter();  // the time away is not one huge frame
            continue;
        }
        while (SDL_PollEvent(&e)) input.Handle(e);
        if (input.QuitAsked()) break;
        FeedTaps();
        if (options_.beforeFrame) options_.beforeFrame();

        const int fps = std::max(1, Time::TargetFrameRate());
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = options_.fixedStep ? 1.0 / fps : std::min(0.1, double(now - last) / freq);
        last = now;
        const bool lastFrame = options_.frames > 0 && frames_ + 1 >= options_.frames;
        // Queued before the frame, so that the frame is drawn even if it shows nothing new.
        if (lastFrame && !options_.screenshot.empty())
            backend_.QueueScreenshot(options_.screenshot);
        // A frame that shows what the screen shows already is neither drawn nor presented;
        // the game still steps by the time that went by.
        app_.Frame(dt, [this] { backend_.Render(); });
        ++frames_;
        backend_.FlushScreenshots();
        backend_.Present();
        // The menu-frame benchmark reads how long each frame took, drawing included.
        if (reportFrames) {
            std::printf("frame %d %.3f ms\n", frames_,
                        double(SDL_GetPerformanceCounter() - now) * 1000.0 / freq);
            std::fflush(stdout);
        }
        if (lastFrame) break;
        // Fixed steps run back to back, far sooner than a window's frames: the pictures and
        // fonts being readied on workers get the time between frames that a window leaves
        // them, so what a run shows at a given frame does not depend on the machine's speed.
        if (options_.fixedStep) backend_.WaitForArt();
        if (!options_.fixedStep) {
            // Sleep off what is left of the frame (with vsync the present has usually done
            // so) in the event queue: events are taken in as they come, the frame still
            // starts on time, and a closed window ends the run at once instead of a frame
            // later.
            const Uint64 due = now + Uint64(freq / fps);
            for (Uint64 t = SDL_GetPerformanceCounter(); t + Uint64(freq / 1000) < due;
                 t = SDL_GetPerformanceCounter()) {
                if (SDL_WaitEventTimeout(&e, int((due - t) * 1000 / Uint64(freq)))) input.Handle(e);
                if (input.QuitAsked()) return 0;
            }
        }
    }
    return 0;
}

}  // namespace eng::sdl
