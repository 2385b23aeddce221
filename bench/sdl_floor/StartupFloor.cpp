// The floors of the start-up and idle benchmarks. Without arguments: open a window on the
// headless driver, present one cleared frame, quit (the start-up benchmark compares the game's
// first frame with this). With --window: the same in a real window on the software renderer
// (the floor of the game's window start). With --loop: a real window that clears and presents
// at 60 frames a second until it is closed (the idle benchmark compares the game's idle CPU,
// and the time it takes to close, with this); with --window --loop, that loop in the bare
// software-renderer window of --window (the floor of a window session's peak memory). Each
// says when its first frame is presented.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

void ReportFirstFrame() {
    // The same signal the game gives, so that both are timed to the same moment.
    if (SDL_getenv("TUBESORT_REPORT_FIRST_FRAME")) {
        std::fputs("first frame presented\n", stdout);
        std::fflush(stdout);
    }
}

void SoftwareWindow() {
    // The window's pixels go to the display as they are: left on, SDL brings up GL to put
    // them there.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

int Loop(bool software) {
    if (software) SoftwareWindow();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                     960, SDL_WINDOW_SHOWN);
    SDL_Renderer* r =
        w && !software
            ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (w && !r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    const double freq = double(SDL_GetPerformanceFrequency());
    for (bool first = true;; first = false) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(r, 40, 30, 80, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (first) ReportFirstFrame();
        const double left = 1.0 / 60 - double(SDL_GetPerformanceCounter() - start) / freq;
        if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool window = false, loop = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--loop") == 0)
            loop = true;
        else {
            std::fprintf(stderr, "unknown option %s (use --window, --loop or both)\n", argv[i]);
            return 2;
        }
    }
    if (loop) return Loop(window);
    if (!window) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        SoftwareWindow();
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w =
        SDL_CreateWindow("floor", 0, 0, 540, 960, window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 40, 30, 80, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    ReportFirstFrame();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
