// The game left alone in a window: CPU used by a still menu and by a still 16-tube level
// (level 549, in the default window and in a 2160 x 3840 one) over 10 s, in paired rounds with the
// floor, a bare loop that clears and presents at 60 frames a second. Needs a display: `make bench`
// starts a virtual one when there is none. Also the peak memory of a headless run on level 549.
// (How long a close takes is in StartupBench.)
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Paired.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/HeartRefill.h"
#include "game/progress/Keys.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The menu's PLAY button in the default 540 x 960 window, tapped once the menu is up.
const std::vector<std::string> kTapPlay = {"--tap", "270,520@60"};

// A player folder whose next level is 549 (the bot wins the 548 before it, once per run of
// the benchmarks); every run plays on a copy, since starting the level spends a heart. The
// bot leaves no heart, so PLAY would open the offer of hearts with its ticking countdowns
// instead of the level: the folder gets its hearts back, full (no countdown either).
fs::path Level549Folder() {
    static const fs::path made = [] {
        const fs::path dir = bench::RunFolder("549");
        fs::remove_all(dir);
        bench::Child bot = bench::Spawn(
            {bench::GameExe(), "--headless", "--autoplay", "548", "--data-dir", dir.string()}, {},
            false);
        if (!bot.Started() || !bench::Wait(bot).ok) return fs::path();
        eng::SettingsStore(dir / "settings.db")
            .SetInt(keys::GameHeart.name, HeartRefill::kMaxHearts);
        return dir;
    }();
    if (made.empty()) return {};
    const fs::path copy = bench::RunFolder("549-copy");
    fs::remove_all(copy);
    fs::copy(made, copy, fs::copy_options::recursive);
    return copy;
}

// Starts the program, lets it settle, and measures its CPU over 10 s (a resolution of 0.1 %
// of a core against a 2 % goal); then asks it to close. The share of one core, or -1.
double IdleCpu(std::vector<std::string> args) {
    bench::Child child = bench::Spawn(std::move(args), {}, false);
    if (!child.Started()) return -1;
    std::this_thread::sleep_for(4s);  // the start, the cover, a tap and the level's entrance
    const auto span = 10s;
    const double before = bench::CpuSeconds(child.pid);
    std::this_thread::sleep_for(span);
    const double after = bench::CpuSeconds(child.pid);
    kill(child.pid, SIGTERM);
    const bench::Ended end = bench::Wait(child);
    if (!end.ok || before < 0 || after < 0) return -1;
    return (after - before) / std::chrono::duration<double>(span).count();
}

// Paired rounds: the floor's loop, then the game, in each round.
void Report(benchmark::State& state, std::vector<std::string> args, double target) {
    if (!bench::HasDisplay()) {
        state.SkipWithError("no display (make bench starts a virtual one)");
        return;
    }
    const int rounds = bench::Rounds(3);
    std::vector<double> floor, game;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            const double f = IdleCpu({FLOOR_EXE, "--loop"});
            const double g = IdleCpu(args);
            if (f < 0 || g < 0) {
                state.SkipWithError(("could not run " + args[0]).c_str());
                return;
            }
            floor.push_back(f);
            game.push_back(g);
        }
    }
    const bench::Spread cpu = bench::SpreadOf(game);
    state.counters["cpu_pct_min"] = benchmark::Counter(cpu.min * 100);
    state.counters["cpu_pct_med"] = benchmark::Counter(cpu.median * 100);
    state.counters["cpu_pct_max"] = benchmark::Counter(cpu.max * 100);
    state.counters["floor_pct_med"] = benchmark::Counter(bench::SpreadOf(floor).median * 100);
    bench::Report(state, "vs_floor", bench::SpreadOf(bench::Ratios(game, floor)));
    state.counters["target_pct"] = benchmark::Counter(target * 100);
}

void BM_IdleCpu_StillMenu(benchmark::State& state) {
    const fs::path dir = bench::RunFolder("menu");
    fs::remove_all(dir);
    // A first start fills the art cache; the measured run is a later start.
    bench::Child first = bench::Spawn(
        {bench::GameExe(), "--headless", "--frames", "1", "--data-dir", dir.string()}, {}, false);
    if (first.Started()) bench::Wait(first);
    Report(state, {bench::GameExe(), "--data-dir", dir.string()}, 0.02);
}

void BM_IdleCpu_StillLevel549(benchmark::State& state) {
    const fs::path dir = Level549Folder();
    if (dir.empty()) {
        state.SkipWithError("the bot could not reach level 549");
        return;
    }
    std::vector<std::string> args = {bench::GameExe(), "--data-dir", dir.string()};
    args.insert(args.end(), kTapPlay.begin(), kTapPlay.end());
    Report(state, args, 0.02);
}

// The same level in a 2160 x 3840 window (PLAY where the 540 x 960 window has it, times 4):
// a still frame there must cost no more than in a small one.
void BM_IdleCpu_StillLevel549Big(benchmark::State& state) {
    const fs::path dir = Level549Folder();
    if (dir.empty()) {
        state.SkipWithError("the bot could not reach level 549");
        return;
    }
    Report(state,
           {bench::GameExe(), "--data-dir", dir.string(), "--size", "2160x3840", "--tap",
            "1080,2080@60"},
           0.02);
}

// Headless, 5 s of level 549 after the menu: the most the game holds in memory in play.
void BM_PeakRss_HeadlessLevel549(benchmark::State& state) {
    const fs::path dir = Level549Folder();
    if (dir.empty()) {
        state.SkipWithError("the bot could not reach level 549");
        return;
    }
    bench::Ended end;
    for (auto _ : state) {
        std::vector<std::string> args = {bench::GameExe(), "--headless", "--frames", "360",
                                         "--data-dir",     dir.string()};
        args.insert(args.end(), kTapPlay.begin(), kTapPlay.end());
        bench::Child child = bench::Spawn(args, {}, false);
        end = child.Started() ? bench::WaitWatchingMemory(child) : bench::Ended{};
        if (!end.ok) {
            state.SkipWithError("could not run the game");
            return;
        }
    }
    state.counters["peak_rss_mb"] = benchmark::Counter(end.peakRssMb);
    state.counters["target_mb"] = benchmark::Counter(40);
}

}  // namespace

BENCHMARK(BM_IdleCpu_StillMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu_StillLevel549)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu_StillLevel549Big)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRss_HeadlessLevel549)->Iterations(1)->Unit(benchmark::kMillisecond);
