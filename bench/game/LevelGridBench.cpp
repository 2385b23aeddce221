// The menu's level grid: refreshing its 550 tiles after the first fill, and how many
// allocations each refresh makes (only the first fill, which makes the tiles, should).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "game/flow/GameManager.h"
#include "game/menus/LevelsPanel.h"
#include "game/menus/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Every allocation of this program is counted; the counts are read around the refreshes only.
// The replacements pair malloc with free, which GCC cannot see through once it inlines them
// into a caller's new and delete; the warning it gives then is about pairs that do not exist.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void BM_LevelGridRefresh(benchmark::State& state) {
    eng::Screen::SetSize(1080, 1920);
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    auto app = std::make_unique<eng::App>(quiet);
    RegisterGameScenes();
    StartScene::CreateManagers();
    eng::SceneManager::LoadSceneNow("MainMenu");
    app->Frame(1.0 / 60);
    LevelsPanel* grid = MainMenu::UIManager::Instance()->LevelsPanel();
    grid->SetGameMode(GameMode::Easy);  // the first fill makes the tiles

    long long allocations = 0, refreshes = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        grid->SetGameMode(GameMode::Hard);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++refreshes;
    }
    state.counters["tiles"] = double(grid->Tiles().size());
    state.counters["allocs/refresh"] = double(allocations) / double(refreshes);
    app.reset();
    eng::SceneManager::Clear();
}
BENCHMARK(BM_LevelGridRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
