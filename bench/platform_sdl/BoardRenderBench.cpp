// One drawn frame of the game scene on the largest shipped board with the top bar and the
// boosters over it: software renderer at 540 x 960 (the default window), 1080 x 1920 (a
// phone screen) and big windows up to 2160 x 3840 standing and 3840 x 2160 lying, present
// included. Every frame is drawn whole (a still frame would not be
// drawn at all); `target_ms` is what a frame should stay under at that size. The first
// benchmark has the tutorial panel open over the board (a fresh player's data), the second
// is the board as every later level shows it.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/platform_sdl/LargestBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "game/board/LevelManager.h"

namespace {

void LargestBoardFrame(benchmark::State& state, bool tutorialSeen) {
    const int width = int(state.range(0)), height = int(state.range(1));
    eng::sdl::SdlBackend backend(eng::sdl::BackendOptions{
        .headless = true, .width = width, .height = height, .vsync = false, .audio = false});
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    eng::App app(quiet);
    backend.RefreshScreenSize();
    OpenLargestBoard(true, tutorialSeen);
    // The level's entrance and the top bar's slide in, and every texture made, untimed.
    for (int i = 0; i < 120; ++i) {
        app.Frame(1.0 / 60, [&] { backend.Render(); });
        backend.Present();
    }
    for (auto _ : state) {
        backend.Invalidate();
        app.Frame(1.0 / 60, [&] { backend.Render(); });
        backend.Present();
    }
    state.counters["holders"] = double(LevelManager::Instance()->Holders().size());
    state.counters["draws"] = double(backend.LastDrawList().commands.size());
    state.counters["target_ms"] = width <= 540 ? 2.0 : width * height <= 1080 * 1920 ? 8.0 : 12.0;
    eng::SceneManager::Clear();
}
void WindowAndPhoneSizes(benchmark::internal::Benchmark* bench) {
    // The big ones: a frame's cost should grow with its pixels, with no step on the way.
    bench->Args({540, 960})
        ->Args({1080, 1920})
        ->Args({1800, 3200})
        ->Args({1900, 3380})
        ->Args({2160, 3840})
        ->Args({3840, 2160})
        ->Unit(benchmark::kMillisecond);
}
void BM_GameSceneLargestBoardFrame(benchmark::State& state) {
    LargestBoardFrame(state, false);
}
BENCHMARK(BM_GameSceneLargestBoardFrame)->Apply(WindowAndPhoneSizes);

void BM_GameSceneLargestBoardFrameTutorialSeen(benchmark::State& state) {
    LargestBoardFrame(state, true);
}
BENCHMARK(BM_GameSceneLargestBoardFrameTutorialSeen)->Apply(WindowAndPhoneSizes);

}  // namespace
