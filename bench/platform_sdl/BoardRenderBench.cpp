// One drawn frame of the game scene on the largest shipped board: software renderer at
// 1080 x 1920, the board's own sprites (background, 16 tube looks with their gloss, 56 balls),
// present included.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/platform_sdl/LargestBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "game/board/LevelManager.h"

namespace {

void BM_GameSceneLargestBoardFrame(benchmark::State& state) {
    eng::sdl::SdlBackend backend(eng::sdl::BackendOptions{
        .headless = true, .width = 1080, .height = 1920, .vsync = false, .audio = false});
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    eng::App app(quiet);
    backend.RefreshScreenSize();
    OpenLargestBoard(false);
    app.Frame(1.0 / 60, [&] { backend.Render(); });  // textures made once, outside the timing
    backend.Present();
    for (auto _ : state) {
        backend.Invalidate();  // a still frame would not be drawn at all
        app.Frame(1.0 / 60, [&] { backend.Render(); });
        backend.Present();
    }
    state.counters["holders"] = double(LevelManager::Instance()->Holders().size());
    eng::SceneManager::Clear();
}
BENCHMARK(BM_GameSceneLargestBoardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
