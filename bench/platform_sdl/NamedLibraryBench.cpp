// What loading the transfer library and the two font libraries by name saves a start: a new
// process that maps one of them (or all three) with every symbol bound, as the dynamic linker
// would for a program linked against it, against a new process that maps nothing more (the
// floor). The benchmark links what the game links (SDL, its backend), so that is mapped in
// both already. The game loads them later and off the main thread, the transfer library only
// for its first request.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 0: none (the floor), 1: the transfer library, 2: the font renderer, 3: the font finder,
// 4: all three.
std::vector<const char*> Libraries(int which) {
    const std::vector<const char*> all{TUBESORT_CURL_LIBRARY, TUBESORT_TTF_LIBRARY,
                                       TUBESORT_FONTCONFIG_LIBRARY};
    if (which == 0) return {};
    if (which == 4) return all;
    return {all[std::size_t(which - 1)]};
}

void BM_ProcessStart(benchmark::State& state) {
    const std::vector<const char*> files = Libraries(int(state.range(0)));
    std::string label;
    for (const char* f : files) label += std::string(label.empty() ? "" : " ") + f;
    state.SetLabel(label.empty() ? "floor" : label);
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            for (const char* file : files)
                if (!dlopen(file, RTLD_NOW | RTLD_GLOBAL)) _exit(1);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("a library would not load");
            break;
        }
    }
}
// The machine's load moves a process start a lot: the least of the rounds is reported too.
BENCHMARK(BM_ProcessStart)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });

}  // namespace
