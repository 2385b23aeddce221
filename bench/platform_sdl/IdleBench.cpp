// The game left alone in a window: CPU used by a still menu and by a still 16-tube level
// (level 549), next to the floor, a bare loop that clears and presents at 60 frames a second;
// then how long the process takes to end once it is asked to close (SDL turns the signal into
// the same quit a closed window gives). Needs a display: `make bench` starts a virtual one when
// there is none. Also the peak memory of a headless run on level 549.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The menu's PLAY button in the default 540 x 960 window, tapped once the menu is up.
const std::vector<std::string> kTapPlay = {"--tap", "270,520@60"};

// A player folder whose next level is 549 (the bot wins the 548 before it, once per run of
// the benchmarks); every run plays on a copy, since starting the level spends a heart.
fs::path Level549Folder() {
    static const fs::path made = [] {
        const fs::path dir = bench::RunFolder("549");
        fs::remove_all(dir);
        bench::Child bot = bench::Spawn(
            {bench::GameExe(), "--headless", "--autoplay", "548", "--data-dir", dir.string()}, {},
            false);
        if (!bot.Started() || !bench::Wait(bot).ok) return fs::path();
        return dir;
    }();
    if (made.empty()) return {};
    const fs::path copy = bench::RunFolder("549-copy");
    fs::remove_all(copy);
    fs::copy(made, copy, fs::copy_options::recursive);
    return copy;
}

struct Idle {
    double cpu = 0;     // share of one core while still
    double stopMs = 0;  // asked to close, to the process gone
    bool ok = false;
};

// Starts the program, lets it settle, measures its CPU over `span`, then asks it to close.
Idle Measure(std::vector<std::string> args) {
    bench::Child child = bench::Spawn(std::move(args), {}, false);
    if (!child.Started()) return {};
    std::this_thread::sleep_for(4s);  // the start, the cover, a tap and the level's entrance
    const auto span = 3s;
    const double before = bench::CpuSeconds(child.pid);
    std::this_thread::sleep_for(span);
    const double after = bench::CpuSeconds(child.pid);
    const auto asked = Clock::now();
    kill(child.pid, SIGTERM);
    const bench::Ended end = bench::Wait(child);
    Idle r;
    r.stopMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    r.cpu = (after - before) / std::chrono::duration<double>(span).count();
    r.ok = end.ok && before >= 0 && after >= 0;
    return r;
}

double floorCpu = 0;

// `target`: the share of a core the game should stay under (0 for the floor itself).
void Report(benchmark::State& state, std::vector<std::string> args, double target) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (make bench starts a virtual one)");
        return;
    }
    Idle r;
    for (auto _ : state) {
        r = Measure(args);
        if (!r.ok) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(r.cpu);  // CPU seconds per second: the time column is the share
    }
    state.counters["cpu_pct"] = benchmark::Counter(r.cpu * 100);
    state.counters["stop_ms"] = benchmark::Counter(r.stopMs);
    if (target == 0) {
        floorCpu = r.cpu;
    } else {
        state.counters["target_pct"] = benchmark::Counter(target * 100);
        if (floorCpu > 0) state.counters["vs_floor"] = benchmark::Counter(r.cpu / floorCpu);
    }
}

void BM_IdleCpu_FloorLoop60Hz(benchmark::State& state) {
    Report(state, {FLOOR_EXE, "--loop"}, 0);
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

BENCHMARK(BM_IdleCpu_FloorLoop60Hz)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu_StillMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleCpu_StillLevel549)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakRss_HeadlessLevel549)->Iterations(1)->Unit(benchmark::kMillisecond);
