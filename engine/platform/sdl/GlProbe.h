#pragma once
#include <SDL.h>

#include <string_view>

namespace eng::sdl {

/// What a display offers an OpenGL driver, read without starting one: whether it takes
/// direct rendering from a graphics card (DRI3, DRI2, or NVIDIA's own GLX), and what the
/// environment asks of Mesa.
struct GlOffer {
    bool x11 = false;  ///< the window is on X (elsewhere nothing is known)
    bool directRendering = false;
    bool softwareAsked = false;  ///< LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER=llvmpipe/softpipe
};

/// Whether GL on such a display can only draw on the CPU: on X, with no way for a graphics
/// card to draw into the window, or with Mesa told to draw in software. False wherever it
/// might draw on a GPU (then only a GL renderer, once made, can tell).
bool GlDrawsOnCpu(const GlOffer& offer);

/// The offer of the display `window` is on (for X: the server's extensions, asked of the
/// connection SDL already holds; loads no GL library).
GlOffer ReadGlOffer(SDL_Window* window);

/// Whether Mesa's environment asks for software GL (the values of LIBGL_ALWAYS_SOFTWARE and
/// GALLIUM_DRIVER; null for unset).
bool MesaSoftwareAsked(const char* alwaysSoftware, const char* galliumDriver);

}  // namespace eng::sdl
