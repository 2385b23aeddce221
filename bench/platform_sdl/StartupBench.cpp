// Process start to the first presented frame, headless: the game (`tubesort --headless
// --frames 1`) next to the floor, a program that only opens a window and presents one frame.
// Both print a line the moment their first frame is presented (TUBESORT_REPORT_FIRST_FRAME);
// the time to that line is the figure, the time to exit (shut-down included) a counter.
// The game is timed twice: a first start with an empty data folder, which draws the art and
// fills the art cache, and a later start that reads the cache.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
    double firstFrame = 0, exit = 0;  // seconds
    bool ok = false;
};

Timing RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("TUBESORT_REPORT_FIRST_FRAME=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return {};
    }
    Timing t;
    std::string seen;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        seen.append(buf, std::size_t(n));
        if (t.firstFrame == 0 && seen.find("first frame presented") != std::string::npos)
            t.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    t.exit = std::chrono::duration<double>(Clock::now() - start).count();
    t.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && t.firstFrame > 0;
    return t;
}

// `fresh`: the data folder is emptied before each run (outside the timed span).
void Startup(benchmark::State& state, std::vector<std::string> args, const std::string& data,
             bool fresh) {
    if (!data.empty() && !fresh) RunOnce(args);  // fills the cache for the "later start" runs
    double exitTotal = 0;
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(data);
        const Timing t = RunOnce(args);
        if (!t.ok) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(t.firstFrame);
        exitTotal += t.exit;
    }
    state.counters["to_exit_ms"] =
        benchmark::Counter(exitTotal * 1000 / double(state.iterations()));
}

const std::string kData = "/tmp/tubesort-startup-bench";

void BM_StartupToFirstFrame_Floor(benchmark::State& state) {
    Startup(state, {FLOOR_EXE}, "", false);
}
void BM_StartupToFirstFrame_GameFirstStart(benchmark::State& state) {
    Startup(state, {TUBESORT_EXE, "--headless", "--frames", "1", "--data-dir", kData}, kData, true);
}
void BM_StartupToFirstFrame_GameLaterStart(benchmark::State& state) {
    Startup(state, {TUBESORT_EXE, "--headless", "--frames", "1", "--data-dir", kData}, kData,
            false);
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
