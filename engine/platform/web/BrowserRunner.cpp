#include "engine/platform/web/BrowserRunner.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlInput.h"

namespace eng::web {
namespace {

// What the page measured last and the next frame has not taken yet.
std::optional<Screen::Insets> g_safeArea;

}  // namespace

BrowserRunner::BrowserRunner(App& app, sdl::SdlBackend& backend)
    : app_(app), backend_(backend), input_(backend) {}

void BrowserRunner::FollowSafeArea() {
    // The page's safe-area insets (a notch, rounded corners, the home bar), measured on an
    // element padded by them, in the device pixels the canvas is drawn at. Its size changes
    // with them, whatever changed them: a rotation, a resize, a toolbar.
    MAIN_THREAD_EM_ASM({
        var probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
                              'pointer-events:none;box-sizing:content-box;padding:' +
                              'env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
                              'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
        function measure() {
            var cs = getComputedStyle(probe);
            var scale = window.devicePixelRatio || 1;
            function px(v) {
                return Math.round((parseFloat(v) || 0) * scale);
            }
            Module._tubesort_safe_area(px(cs.paddingTop), px(cs.paddingRight), px(cs.paddingBottom),
                                       px(cs.paddingLeft));
        }
        if (window.ResizeObserver) new ResizeObserver(measure).observe(probe, {box : 'border-box'});
        window.addEventListener('resize', measure);
        window.addEventListener('orientationchange', measure);
        measure();
    });
}

void BrowserRunner::Start() {
    FollowSafeArea();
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
    if (g_safeArea) {
        if (*g_safeArea != Screen::SafeArea()) {
            Screen::SetSafeArea(*g_safeArea);
            backend_.RefreshScreenSize();  // and the frame is drawn again
        }
        g_safeArea.reset();
    }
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
    if (afterFirst_) std::exchange(afterFirst_, nullptr)();
}

}  // namespace eng::web

// Called by the page with its safe-area insets in device pixels; the next frame lays out in them.
extern "C" EMSCRIPTEN_KEEPALIVE void tubesort_safe_area(int top, int right, int bottom, int left) {
    eng::web::g_safeArea = eng::Screen::Insets{top, right, bottom, left};
}
