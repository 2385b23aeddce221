// Process start to the first presented frame, headless: the game (`tubesort --headless
// --frames 1`) next to the floor, a program that only opens a window and presents one frame.
// Both print a line the moment their first frame is presented (TUBESORT_REPORT_FIRST_FRAME);
// the time to that line is the figure, the time to exit (shut-down included) a counter.
// The game is timed twice: a first start with an empty data folder, which draws the art and
// fills the art cache, and a later start that reads the cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double firstFrame = 0, exit = 0;  // seconds
    bool ok = false;
};

Timing RunOnce(std::vector<std::string> args) {
    const auto start = Clock::now();
    bench::Child child = bench::Spawn(std::move(args), {"TUBESORT_REPORT_FIRST_FRAME=1"}, true);
    if (!child.Started()) return {};
    Timing t;
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = read(child.out, buf, sizeof buf)) > 0;) {
        seen.append(buf, std::size_t(n));
        if (t.firstFrame == 0 && seen.find("first frame presented") != std::string::npos)
            t.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const bench::Ended end = bench::Wait(child);
    t.exit = std::chrono::duration<double>(Clock::now() - start).count();
    t.ok = end.ok && t.firstFrame > 0;
    return t;
}

// `fresh`: the data folder is emptied before each run (outside the timed span).
double floorSeconds = 0;  // the floor's mean time to its first frame, once measured

// `target`: the ratio to the floor the game aims at (0 for the floor itself).
void Startup(benchmark::State& state, std::vector<std::string> args, const std::string& data,
             bool fresh, double target) {
    if (!data.empty() && !fresh) RunOnce(args);  // fills the cache for the "later start" runs
    double firstTotal = 0, exitTotal = 0, stopTotal = 0;
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(data);
        const Timing t = RunOnce(args);
        if (!t.ok) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(t.firstFrame);
        firstTotal += t.firstFrame;
        exitTotal += t.exit;
        stopTotal += t.exit - t.firstFrame;  // one frame: the first is the last
    }
    const double n = double(state.iterations());
    state.counters["to_exit_ms"] = benchmark::Counter(exitTotal * 1000 / n);
    state.counters["stop_ms"] = benchmark::Counter(stopTotal * 1000 / n);
    if (target == 0) {
        floorSeconds = firstTotal / n;
    } else if (floorSeconds > 0) {
        state.counters["vs_floor"] = benchmark::Counter(firstTotal / n / floorSeconds);
        state.counters["target_vs_floor"] = benchmark::Counter(target);
    }
}

const std::string kData = bench::RunFolder("startup").string();

void BM_StartupToFirstFrame_Floor(benchmark::State& state) {
    Startup(state, {FLOOR_EXE}, "", false, 0);
}
void BM_StartupToFirstFrame_GameFirstStart(benchmark::State& state) {
    Startup(state, {bench::GameExe(), "--headless", "--frames", "1", "--data-dir", kData}, kData,
            true, 2.0);
}
void BM_StartupToFirstFrame_GameLaterStart(benchmark::State& state) {
    Startup(state, {bench::GameExe(), "--headless", "--frames", "1", "--data-dir", kData}, kData,
            false, 1.5);
}
}  // namespace

BENCHMARK(BM_StartupToFirstFrame_Floor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_StartupToFirstFrame_GameFirstStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(BM_StartupToFirstFrame_GameLaterStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
