#include "engine/platform/sdl/SdlRunner.h"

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

namespace eng::sdl {
namespace {

// A software GL driver takes several megabytes of scratch memory for every frame it draws and
// gives it back at the end. By default the C library hands that much back to the system at
// once and takes it again on the next frame, so each drawn frame faulted in and cleared fresh
// pages: about a third of the CPU of a still level whose pointer bobs. Keeping up to 32 MB
// of freed memory for reuse costs no more at the peak (the same pages were in use a moment
// before). Setting it again for a second runner changes nothing.
void KeepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

// The heap keeps what the workers freed for reuse; once a batch of pictures is in and none is
// under way, that goes back, or the next work adds to it at the peak.
void HandFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SdlRunner::SdlRunner(App& app, SdlBackend& backend, RunOptions options)
    : app_(app),
      backend_(backend),
      options_(std::move(options)),
      input_(backend),
      freq_(double(SDL_GetPerformanceFrequency())),
      last_(SDL_GetPerformanceCounter()) {
    KeepFreedMemoryForTheNextFrame();
    const char* report = std::getenv("TUBESORT_REPORT_FRAME_TIMES");
    reportFrames_ = report && *report;
}

void SdlRunner::FeedTaps() {
    int next = frames_ + 1;
    for (const ScriptedTap& t : options_.taps) {
        // Scripted taps are window pixels, like the mouse's.
        if (t.frame == next) Input::FeedPointerDown(Screen::WindowToGame(t.at));
        if (t.frame + 1 == next) Input::FeedPointerUp(Screen::WindowToGame(t.at));
    }
}

bool SdlRunner::Over() const {
    // A host that steps again after the last frame runs no further one.
    if (options_.frames > 0 && frames_ >= options_.frames) return true;
    return app_.QuitRequested() || (options_.until && options_.until());
}

bool SdlRunner::Step() {
    return !Over() && Frame();
}

bool SdlRunner::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Handle(e);
    if (input_.QuitAsked()) return false;
    FeedTaps();
    if (options_.beforeFrame) options_.beforeFrame();

    const int fps = std::max(1, Time::TargetFrameRate());
    frameDue_ = Uint64(freq_ / fps);
    frameStart_ = SDL_GetPerformanceCounter();
    const double dt =
        options_.fixedStep ? 1.0 / fps : std::min(0.1, double(frameStart_ - last_) / freq_);
    last_ = frameStart_;
    const bool lastFrame = options_.frames > 0 && frames_ + 1 >= options_.frames;
    // Queued before the frame, so that the frame is drawn even if it shows nothing new.
    if (lastFrame && !options_.screenshot.empty()) backend_.QueueScreenshot(options_.screenshot);
    // A frame that shows what the screen shows already is neither drawn nor presented;
    // the game still steps by the time that went by.
    app_.Frame(dt, [this] { backend_.Render(); });
    ++frames_;
    backend_.FlushScreenshots();
    backend_.Present();
    if (backend_.ArtSettled()) HandFreedMemoryBack();
    // The menu-frame benchmark reads how long each frame took, drawing included.
    if (reportFrames_) {
        std::printf("frame %d %.3f ms\n", frames_,
                    double(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 / freq_);
        std::fflush(stdout);
    }
    if (lastFrame) return false;
    // Fixed steps run back to back, far sooner than a window's frames: the pictures and
    // fonts being readied on workers get the time between frames that a window leaves
    // them, so what a run shows at a given frame does not depend on the machine's speed.
    if (options_.fixedStep) backend_.WaitForArt();
    return true;
}

bool SdlRunner::SleepUntil(Uint64 due) {
    // In the event queue: events are taken in as they come, the frame still starts on time,
    // and a closed window ends the run at once instead of a frame later.
    SDL_Event e;
    for (Uint64 t = SDL_GetPerformanceCounter(); t + Uint64(freq_ / 1000) < due;
         t = SDL_GetPerformanceCounter()) {
        if (SDL_WaitEventTimeout(&e, int((due - t) * 1000 / Uint64(freq_)))) input_.Handle(e);
        if (input_.QuitAsked()) return false;
    }
    return true;
}

int SdlRunner::Run() {
    last_ = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (!Over()) {
        if (input_.InBackground() && !options_.fixedStep) {
            // In the background: sleep in the event queue until the window comes back.
            if (SDL_WaitEvent(&e)) {
                input_.Handle(e);
            } else {
                // A failing wait returns at once; without a pause the loop would spin.
                if (!waitFailed_) Log::Error("waiting for window events failed: ", SDL_GetError());
                waitFailed_ = true;
                SDL_Delay(100);
            }
            if (input_.QuitAsked()) break;
            last_ = SDL_GetPerformanceCounter();  // the time away is not one huge frame
            continue;
        }
        if (!Frame()) break;
        // What is left of the frame is slept off (with vsync the present has usually done so).
        if (!options_.fixedStep && !SleepUntil(frameStart_ + frameDue_)) break;
    }
    return 0;
}

}  // namespace eng::sdl
