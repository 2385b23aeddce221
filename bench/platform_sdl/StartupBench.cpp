// Process start to the first presented frame, the game next to its floor in paired rounds
// (each round runs the floor and the game one after the other; the figures are the spread of
// the per-round ratios): headless (`tubesort --headless --frames 1` against a program that only
// opens a window on the headless driver and presents one frame), a first start with an empty
// data folder (it draws the art and fills the art cache) and a later start that reads the
// cache; and, with a display, the window start (`tubesort --frames 1` against a bare SDL window
// on the software renderer). Both print a line the moment their first frame is presented
// (TUBESORT_REPORT_FIRST_FRAME); the time to that line is the figure.
//
// Then the stop: a window session (the menu shown, then a second's wait) ended by SIGTERM and
// by a window close (WM_DELETE_WINDOW, as a window manager's close button sends it), the game
// against the floor's 60 Hz window loop; and the peak memory of a window session of three
// levels played by the bot against the floor's bare software-renderer window, looping at
// 60 Hz. TUBESORT_BENCH_ROUNDS sets the rounds.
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
#include "WindowClose.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Timing {
    double firstFrame = 0, exit = 0;  // seconds
    bool ok = false;
};

// Reads the child's output until its first frame is presented; the time since `start`.
double WaitFirstFrame(bench::Child& child, Clock::time_point start) {
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = read(child.out, buf, sizeof buf)) > 0;) {
        seen.append(buf, std::size_t(n));
        if (seen.find("first frame presented") != std::string::npos)
            return std::chrono::duration<double>(Clock::now() - start).count();
    }
    return 0;
}

Timing RunOnce(std::vector<std::string> args) {
    const auto start = Clock::now();
    bench::Child child = bench::Spawn(std::move(args), {"TUBESORT_REPORT_FIRST_FRAME=1"}, true);
    if (!child.Started()) return {};
    Timing t;
    t.firstFrame = WaitFirstFrame(child, start);
    char buf[256];
    while (read(child.out, buf, sizeof buf) > 0) {
    }
    const bench::Ended end = bench::Wait(child);
    t.exit = std::chrono::duration<double>(Clock::now() - start).count();
    t.ok = end.ok && t.firstFrame > 0;
    return t;
}

enum class Stop { Signal, WindowClose };

// Starts a window session, waits for its first frame and a second more, stops it; the time
// from the request to the process gone (ms), or -1.
double StopMs(std::vector<std::string> args, Stop how) {
    const auto start = Clock::now();
    bench::Child child = bench::Spawn(std::move(args), {"TUBESORT_REPORT_FIRST_FRAME=1"}, true);
    if (!child.Started()) return -1;
    if (WaitFirstFrame(child, start) <= 0) {
        kill(child.pid, SIGKILL);
        bench::Wait(child);
        return -1;
    }
    std::this_thread::sleep_for(1s);
    const auto asked = Clock::now();
    bool sent =
        how == Stop::Signal ? kill(child.pid, SIGTERM) == 0 : bench::CloseWindowOf(child.pid);
    if (!sent) kill(child.pid, SIGKILL);
    const bench::Ended end = bench::Wait(child);
    if (!sent || !end.ok) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
}

const std::string kData = bench::RunFolder("startup").string();

std::vector<std::string> Game(std::vector<std::string> extra) {
    std::vector<std::string> args = {bench::GameExe(), "--data-dir", kData};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

void BM_Startup_PairedRounds(benchmark::State& state) {
    const int rounds = bench::Rounds(10);
    const bool display = bench::HasDisplay();
    std::vector<double> floor, first, later, floorWindow, window, toExit;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            const Timing f = RunOnce({FLOOR_EXE});
            std::filesystem::remove_all(kData);
            const Timing a = RunOnce(Game({"--headless", "--frames", "1"}));
            const Timing b = RunOnce(Game({"--headless", "--frames", "1"}));
            if (!f.ok || !a.ok || !b.ok) {
                state.SkipWithError("could not run the game or its floor");
                return;
            }
            floor.push_back(f.firstFrame);
            first.push_back(a.firstFrame);
            later.push_back(b.firstFrame);
            toExit.push_back((b.exit - b.firstFrame) * 1000);
            if (!display) continue;
            const Timing fw = RunOnce({FLOOR_EXE, "--window"});
            const Timing w = RunOnce(Game({"--frames", "1"}));
            if (!fw.ok || !w.ok) {
                state.SkipWithError("could not open the game's window or the floor's");
                return;
            }
            floorWindow.push_back(fw.firstFrame);
            window.push_back(w.firstFrame);
        }
    }
    state.counters["floor_ms_med"] = benchmark::Counter(bench::SpreadOf(floor).median * 1000);
    bench::Report(state, "first_vs_floor", bench::SpreadOf(bench::Ratios(first, floor)));
    bench::Report(state, "later_vs_floor", bench::SpreadOf(bench::Ratios(later, floor)));
    state.counters["later_stop_ms_med"] = benchmark::Counter(bench::SpreadOf(toExit).median);
    state.counters["target_first"] = benchmark::Counter(2.0);
    state.counters["target_later"] = benchmark::Counter(1.5);
    if (display) {
        state.counters["floor_window_ms_med"] =
            benchmark::Counter(bench::SpreadOf(floorWindow).median * 1000);
        state.counters["window_ms_med"] = benchmark::Counter(bench::SpreadOf(window).median * 1000);
        bench::Report(state, "window_vs_floor",
                      bench::SpreadOf(bench::Ratios(window, floorWindow)));
        state.counters["target_window"] = benchmark::Counter(1.5);
    }
}

void BM_Stop_PairedRounds(benchmark::State& state) {
    if (!bench::HasDisplay()) {
        state.SkipWithError("no display (make bench starts a virtual one)");
        return;
    }
    const int rounds = bench::Rounds(10);
    // A later start: the art cache is filled once.
    std::filesystem::remove_all(kData);
    RunOnce(Game({"--headless", "--frames", "1"}));
    std::vector<double> floorTerm, gameTerm, floorClose, gameClose;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            floorTerm.push_back(StopMs({FLOOR_EXE, "--loop"}, Stop::Signal));
            gameTerm.push_back(StopMs(Game({}), Stop::Signal));
            floorClose.push_back(StopMs({FLOOR_EXE, "--loop"}, Stop::WindowClose));
            gameClose.push_back(StopMs(Game({}), Stop::WindowClose));
            for (double v :
                 {floorTerm.back(), gameTerm.back(), floorClose.back(), gameClose.back()})
                if (v < 0) {
                    state.SkipWithError("a window session could not be started or stopped");
                    return;
                }
        }
    }
    bench::Report(state, "sigterm_ms", bench::SpreadOf(gameTerm));
    bench::Report(state, "close_ms", bench::SpreadOf(gameClose));
    state.counters["floor_sigterm_ms_med"] = benchmark::Counter(bench::SpreadOf(floorTerm).median);
    state.counters["floor_close_ms_med"] = benchmark::Counter(bench::SpreadOf(floorClose).median);
    state.counters["target_ms"] = benchmark::Counter(50);
}

// The floor's bare software window loop for two seconds (no GL driver: the game's window
// decides against one on a display that would draw GL on the CPU), then the game's window
// while the bot plays three levels: the peak resident memory of each, per round.
void BM_WindowSessionPeak_PairedRounds(benchmark::State& state) {
    if (!bench::HasDisplay()) {
        state.SkipWithError("no display (make bench starts a virtual one)");
        return;
    }
    const int rounds = std::min(3, bench::Rounds(3));
    std::vector<double> floor, game;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            bench::Child f = bench::Spawn({FLOOR_EXE, "--window", "--loop"}, {}, false);
            if (!f.Started()) break;
            std::thread stopper([pid = f.pid] {
                std::this_thread::sleep_for(2s);
                kill(pid, SIGTERM);
            });
            const bench::Ended fe = bench::WaitWatchingMemory(f);
            stopper.join();
            std::filesystem::remove_all(kData);
            bench::Child g = bench::Spawn(Game({"--autoplay", "3"}), {}, false);
            if (!g.Started()) break;
            const bench::Ended ge = bench::WaitWatchingMemory(g);
            if (!fe.ok || !ge.ok) {
                state.SkipWithError("a window session failed");
                return;
            }
            floor.push_back(fe.peakRssMb);
            game.push_back(ge.peakRssMb);
        }
    }
    state.counters["floor_mb_med"] = benchmark::Counter(bench::SpreadOf(floor).median);
    state.counters["game_mb_med"] = benchmark::Counter(bench::SpreadOf(game).median);
    bench::Report(state, "peak_vs_floor", bench::SpreadOf(bench::Ratios(game, floor)));
    state.counters["target"] = benchmark::Counter(1.5);
}

}  // namespace

BENCHMARK(BM_Startup_PairedRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stop_PairedRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSessionPeak_PairedRounds)->Iterations(1)->Unit(benchmark::kMillisecond);
