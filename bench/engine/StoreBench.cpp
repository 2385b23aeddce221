// The settings store against the disk, in the folder the temporary files go to (run it on
// the disk players have): opening it at a first start, when the window's first frame waits
// for it; opening it at a later start, the journal of the last run left; and closing it at
// the end of a run, which the way out waits for (goal: 50 ms at the 95th percentile).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

fs::path Folder(const std::string& tag) {
    return fs::temp_directory_path() /
           ("tubesort-bench-store-" + tag + "-" + std::to_string(::getpid()));
}

/// What a short session writes: progress, coins, hearts, the day's time, a level's stars.
void Play(eng::SettingsStore& s, int levels) {
    for (int i = 0; i < levels; ++i) {
        s.SetInt("All_Level_Complete", i + 1);
        s.SetInt("LevelStars_" + std::to_string(i + 1), 3);
        s.AddInt("Coins", 20, 5);
        s.AddInt("GameHeart", -1, 5, 0, 5);
        s.SetString("Current_DayTime", "01/04/2027 07:30:00");
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p95_ms"] = Percentile(ms, 0.95);
    state.counters["max_ms"] = Percentile(ms, 1.0);
}

void BM_StoreOpen_FirstStart(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const fs::path dir = Folder("first");
    std::vector<double> ms;
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto t0 = Clock::now();
        auto store = std::make_unique<eng::SettingsStore>(dir / "settings.db");
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000);
        store.reset();
    }
    Report(state, ms);
    fs::remove_all(dir);
}

void BM_StoreOpen_LaterStart(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const fs::path dir = Folder("later");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<double> ms;
    for (auto _ : state) {
        {
            eng::SettingsStore last(dir / "settings.db");
            Play(last, 20);
        }
        const auto t0 = Clock::now();
        auto store = std::make_unique<eng::SettingsStore>(dir / "settings.db");
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000);
        store->Checkpoint();  // the first scene load's, outside the span
    }
    Report(state, ms);
    fs::remove_all(dir);
}

void BM_StoreClose_AfterASession(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const fs::path dir = Folder("close");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<double> ms;
    for (auto _ : state) {
        auto store = std::make_unique<eng::SettingsStore>(dir / "settings.db");
        Play(*store, 10);
        store->Checkpoint();  // a scene load in the middle of the session
        Play(*store, 10);
        const auto t0 = Clock::now();
        store.reset();
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000);
    }
    Report(state, ms);
    state.counters["goal_p95_ms"] = 50;
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_StoreOpen_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StoreOpen_LaterStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(BM_StoreClose_AfterASession)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(40);
