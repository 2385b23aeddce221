#include "engine/platform/web/BrowserRunner.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlInput.h"

namespace eng::web {

BrowserRunner::BrowserRunner(App& app, sdl::SdlBackend& backend)
    : app_(app), backend_(backend), input_(backend) {}

void BrowserRunner::Start() {
    last_ = emscripten_get_now();
    // 0: at the display's own rate, on the page's animation frames.
    emscripten_set_main_loop_arg(&BrowserRunner::Step, this, 0, false);
}

void BrowserRunner::Step(void* self) {
    static_cast<BrowserRunner*>(self)->Frame();
}

void BrowserRunner::Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_.Handle(e);
    if (app_.QuitRequested() || input_.QuitAsked()) {
        emscripten_cancel_main_loop();
        return;
    }
    const double now = emscripten_get_now();
    // A tab that comes back after a while is not one huge frame.
    const double dt = std::clamp((now - last_) / 1000.0, 0.0, 0.1);
    last_ = now;
    app_.Frame(dt, [this] { backend_.Render(); });
    backend_.FlushScreenshots();
    backend_.Present();
}

}  // namespace eng::web
