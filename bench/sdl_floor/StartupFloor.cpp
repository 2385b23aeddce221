// The floor of start-up time: open a window on the headless driver, present one cleared
// frame, quit. The start-up benchmark compares the game's first frame with this.
#include <SDL.h>

#include <cstdio>

int main() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 40, 30, 80, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    // The same signal the game gives, so that both are timed to the same moment.
    if (SDL_getenv("TUBESORT_REPORT_FIRST_FRAME")) {
        std::fputs("first frame presented\n", stdout);
        std::fflush(stdout);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
