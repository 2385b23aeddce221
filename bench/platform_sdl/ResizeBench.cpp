// A resize in the middle of a level on the largest shipped board: the window changes shape
// (portrait 1080 x 1920 and landscape 1200 x 700 in turn), the board and the canvases are laid
// out again, and the next frame is drawn and presented (software renderer, shared UI on).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "bench/platform_sdl/LargestBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "game/board/LevelManager.h"

namespace {

void BM_ResizeDuringTheLargestBoard(benchmark::State& state) {
    eng::sdl::SdlBackend backend(eng::sdl::BackendOptions{
        .headless = true, .width = 1080, .height = 1920, .vsync = false, .audio = false});
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    eng::App app(quiet);
    backend.RefreshScreenSize();
    OpenLargestBoard(true);
    const auto frame = [&] {
        app.Frame(1.0 / 60, [&] { backend.Render(); });
        backend.Present();
    };
    // Both shapes drawn once outside the timing: textures and labels of each size exist.
    const int shapes[2][2] = {{1200, 700}, {1080, 1920}};
    for (auto& s : shapes) {
        SDL_SetWindowSize(backend.Window(), s[0], s[1]);
        SDL_PumpEvents();
        backend.RefreshScreenSize();
        frame();
    }
    int next = 0;
    for (auto _ : state) {
        SDL_SetWindowSize(backend.Window(), shapes[next][0], shapes[next][1]);
        SDL_PumpEvents();  // the renderer follows the window's new size
        backend.RefreshScreenSize();
        frame();  // the board lays itself out again in this frame's update, then it is drawn
        next ^= 1;
    }
    state.counters["holders"] = double(LevelManager::Instance()->Holders().size());
    state.counters["game_area_w"] = eng::Screen::Width();
    eng::SceneManager::Clear();
}
BENCHMARK(BM_ResizeDuringTheLargestBoard)->Unit(benchmark::kMillisecond);

// The game's share of it: the game area changes size and one frame runs (the board's new
// layout, the canvases' walk for clicks), without drawing.
void BM_RelayoutOfTheLargestBoard(benchmark::State& state) {
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    eng::App app(quiet);
    OpenLargestBoard(true);
    app.Frame(1.0 / 60);
    const int shapes[2][2] = {{1200, 700}, {1080, 1920}};
    int next = 0;
    for (auto _ : state) {
        eng::Screen::SetSize(shapes[next][0], shapes[next][1]);
        app.Frame(1.0 / 60);
        next ^= 1;
    }
    state.counters["holders"] = double(LevelManager::Instance()->Holders().size());
    eng::SceneManager::Clear();
}
BENCHMARK(BM_RelayoutOfTheLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
