#include "engine/platform/sdl/PartialPresent.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace eng::sdl {
namespace {

// GLX names, declared here rather than through the GLX header, which drags in Xlib's macros.
constexpr int kGlxScreen = 0x800C;
constexpr int kGlxRendererAccelerated = 0x8186;

bool HasWord(const char* list, std::string_view word) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == word) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

template <class F>
F Proc(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// An X error in a copy (a window resized on the server before the driver has seen it) would
// otherwise reach Xlib's default handler, which ends the program. SDL has loaded Xlib already;
// its handle is only looked up, never loaded here.
bool g_copyFailed = false;
int NoteCopyError(void*, void*) {
    g_copyFailed = true;
    return 0;
}

}  // namespace

GlWindowRect ToGlWindowRect(const RectF& rect, int width, int height) {
    const int x0 = std::max(0, int(std::floor(rect.x)));
    const int y0 = std::max(0, int(std::floor(rect.y)));
    const int x1 = std::min(width, int(std::ceil(rect.XMax())));
    const int y1 = std::min(height, int(std::ceil(rect.YMax())));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, height - y1, x1 - x0, y1 - y0};
}

RendererSetting ParseRendererSetting(const char* value) {
    if (!value || !*value) return RendererSetting::Auto;
    const std::string_view v(value);
    if (v == "software") return RendererSetting::Software;
    if (v == "gl") return RendererSetting::Gl;
    return RendererSetting::Unknown;
}

bool KeepAccelerated(RendererSetting setting, bool glOnCpu) {
    switch (setting) {
        case RendererSetting::Software:
            return false;
        case RendererSetting::Gl:
            return true;
        case RendererSetting::Auto:
        case RendererSetting::Unknown:
            break;
    }
    return !glOnCpu;
}

namespace {

// The GLX display and screen of the current context, and that screen's extensions; empty
// when the renderer is not SDL's OpenGL renderer on X with a GLX context.
struct GlxScreen {
    void* display = nullptr;
    const char* extensions = nullptr;
};

GlxScreen CurrentGlxScreen(SDL_Renderer* renderer) {
    const char* video = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    if (!video || std::strcmp(video, "x11") != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0 || !SDL_GL_GetCurrentContext())
        return {};
    auto display = Proc<void* (*)()>("glXGetCurrentDisplay");
    auto context = Proc<void* (*)()>("glXGetCurrentContext");
    auto queryContext = Proc<int (*)(void*, void*, int, int*)>("glXQueryContext");
    auto extensions = Proc<const char* (*)(void*, int)>("glXQueryExtensionsString");
    if (!display || !context || !queryContext || !extensions) return {};
    // A window whose GL runs through EGL has no GLX context: nothing is current here.
    void* dpy = display();
    void* ctx = context();
    int screen = 0;
    if (!dpy || !ctx || queryContext(dpy, ctx, kGlxScreen, &screen) != 0) return {};
    return {dpy, extensions(dpy, screen)};
}

bool NotAccelerated(const GlxScreen& glx) {
    if (!glx.display || !HasWord(glx.extensions, "GLX_MESA_query_renderer")) return false;
    auto queryRenderer = Proc<int (*)(int, unsigned*)>("glXQueryCurrentRendererIntegerMESA");
    unsigned accelerated = 1;
    return queryRenderer && queryRenderer(kGlxRendererAccelerated, &accelerated) &&
           accelerated == 0;
}

}  // namespace

bool PartialPresent::DrawsOnCpu(SDL_Renderer* renderer) {
    return NotAccelerated(CurrentGlxScreen(renderer));
}

std::unique_ptr<PartialPresent> PartialPresent::Find(SDL_Renderer* renderer) {
    const GlxScreen glx = CurrentGlxScreen(renderer);
    if (!NotAccelerated(glx) || !HasWord(glx.extensions, "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    auto display = Proc<CurrentDisplay>("glXGetCurrentDisplay");
    auto drawable = Proc<CurrentDrawable>("glXGetCurrentDrawable");
    auto copy = Proc<CopySubBuffer>("glXCopySubBufferMESA");
    if (!display || !drawable || !copy) return nullptr;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    dlclose(xlib);  // SDL still holds it
    if (!setHandler || !sync) return nullptr;
    return std::unique_ptr<PartialPresent>(
        new PartialPresent({copy, display, drawable, setHandler, sync}));
}

bool PartialPresent::Show(SDL_Renderer* renderer, const RectF& rect, int width, int height) const {
    // SDL holds draw calls back in a batch; they must reach the driver before the copy.
    SDL_RenderFlush(renderer);
    const GlWindowRect r = ToGlWindowRect(rect, width, height);
    if (r.width <= 0 || r.height <= 0) return true;
    void* dpy = gl_.display();
    // The sync makes any error of the copy arrive while the handler is ours.
    g_copyFailed = false;
    const auto previous = gl_.setErrorHandler(&NoteCopyError);
    gl_.copy(dpy, gl_.drawable(), r.x, r.y, r.width, r.height);
    gl_.sync(dpy, 0);
    gl_.setErrorHandler(previous);
    return !g_copyFailed;
}

}  // namespace eng::sdl
