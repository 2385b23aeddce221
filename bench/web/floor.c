/* The floor of the browser benchmarks: the least an SDL program on the page does. It opens the
 * canvas's window and renderer, clears and fills one rectangle, presents, and stops there; with
 * "?loop" in the page's address it does the same at every animation frame instead (the still
 * menu's CPU is held against that). Built with the game's own libraries and flags. */
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static SDL_Renderer* renderer;

static void Present(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 40, 30, 80, 255);
    SDL_RenderClear(renderer);
    SDL_Rect r = {20, 20, 100, 100};
    SDL_SetRenderDrawColor(renderer, 240, 200, 60, 255);
    SDL_RenderFillRect(renderer, &r);
    SDL_RenderPresent(renderer);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, w > 0 ? w : 540, h > 0 ? h : 960, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!renderer) return 1;
    if (EM_ASM_INT({ return location.search.indexOf('loop') >= 0 ? 1 : 0; })) {
        emscripten_set_main_loop(Present, 0, 1);
    } else {
        Present();
    }
    return 0;
}
