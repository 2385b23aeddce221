// The window's place: full screen and back, what is kept between runs, the displays.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace eng::sdl {

std::vector<WindowPlace::Area> SdlBackend::DisplayAreas() {
    std::vector<WindowPlace::Area> areas;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

bool SdlBackend::Fullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::NoteWindowMoved() {
    // Full screen, maximised or minimised is not a place to come back to.
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    if (w > 0 && h > 0) windowed_ = {x, y, w, h, false};
}

WindowPlace SdlBackend::Place() const {
    WindowPlace place = windowed_;
    place.fullscreen = Fullscreen();
    return place;
}

void SdlBackend::ToggleFullscreen() {
    // In the browser the page and the browser's own keys decide it.
    if (options_.displayGiven) return;
    const bool on = !Fullscreen();
    if (on) NoteWindowMoved();
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("full screen could not be switched: ", SDL_GetError());
        return;
    }
    if (!on) {
        SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    RefreshScreenSize();
    Invalidate();
}

}  // namespace eng::sdl
