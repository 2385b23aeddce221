// Process start to the first presented frame, headless: the game (`tubesort --headless
// --frames 1`) next to the floor, a program that only opens a window and presents one frame.
// Both are timed to their exit, so each figure includes its own shut-down.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool RunToExit(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Startup(benchmark::State& state, std::vector<std::string> args) {
    for (auto _ : state)
        if (!RunToExit(args)) {
            state.SkipWithError(("could not run " + args[0]).c_str());
            return;
        }
}

void BM_StartupToFirstFrame_Game(benchmark::State& state) {
    std::string data = "/tmp/tubesort-startup-bench";
    Startup(state, {TUBESORT_EXE, "--headless", "--frames", "1", "--data-dir", data});
}
void BM_StartupToFirstFrame_Floor(benchmark::State& state) {
    Startup(state, {FLOOR_EXE});
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame_Floor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(BM_StartupToFirstFrame_Game)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
