/*
 * Tells, before a GL renderer is made, whether GL could only draw on the CPU. ReadGlOffer gathers
 * the facts from the environment and the X server, and GlDrawsOnCpu judges them without asking
 * either. Where the server cannot be asked, x11 stays false and the judgement is false, even if
 * software was asked for.
 */
#include "engine/platform/sdl/GlProbe.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>

namespace eng::sdl {

// An empty value, "0" and "false" do not ask for software, but the driver's name still can: "0"
// with "llvmpipe" gives true.
bool MesaSoftwareAsked(const char* alwaysSoftware, const char* galliumDriver) {
    if (alwaysSoftware && *alwaysSoftware && std::strcmp(alwaysSoftware, "0") != 0 &&
        std::strcmp(alwaysSoftware, "false") != 0)
        return true;
    if (!galliumDriver) return false;
    const std::string_view g(galliumDriver);
    return g == "llvmpipe" || g == "softpipe" || g == "swr";
}

bool GlDrawsOnCpu(const GlOffer& offer) {
    if (!offer.x11) return false;
    return offer.softwareAsked || !offer.directRendering;
}

GlOffer ReadGlOffer(SDL_Window* window) {
    GlOffer offer;
    offer.softwareAsked =
        MesaSoftwareAsked(std::getenv("LIBGL_ALWAYS_SOFTWARE"), std::getenv("GALLIUM_DRIVER"));
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return offer;
    // SDL has loaded Xlib already; it is only looked up here, never loaded.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return offer;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    if (query) {
        // Set only once the server can be asked: otherwise finding no extension would pass for a
        // display without direct rendering.
        offer.x11 = true;
        for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(wm.info.x11.display, name, &opcode, &event, &error)) {
                offer.directRendering = true;
                break;
            }
        }
    }
    dlclose(xlib);  // SDL still holds it
#else
    (void)window;  // no X server to ask (the browser's SDL draws on a canvas)
#endif
    return offer;
}

}  // namespace eng::sdl
