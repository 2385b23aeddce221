// Proving every shipped level on one core, as `levelgen verify` and the shipped-levels test
// do. Target: all 550 levels in under 2 s. The counters name the slowest level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "game/rules/Solver.h"
#include "tools/levelgen/Verifier.h"

namespace {

struct NamedLevel {
    std::string where;
    Level level;
};

std::vector<NamedLevel> ShippedLevels() {
    std::vector<NamedLevel> out;
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        for (size_t i = 0; i < group.levels.size(); ++i)
            out.push_back({file.name + " levels[" + std::to_string(i) + "]", group.levels[i]});
    }
    return out;
}

// Parsing happens before the timed loop, so only solving is measured. The weight is handed to the
// solver unchanged.
void ProveAll(benchmark::State& state, double weight) {
    const std::vector<NamedLevel> levels = ShippedLevels();
    double slowest = 0;
    std::string slowestWhere;
    // Summed over all iterations, hence the division at the end: 3 runs storing 900 boards in
    // total report 300.
    size_t boards = 0;
    for (auto _ : state) {
        for (const NamedLevel& l : levels) {
            const auto start = std::chrono::steady_clock::now();
            const solver::SolveResult r = solver::Solve(l.level, 4, {.weight = weight});
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (!r.solvable()) state.SkipWithError(("not solvable: " + l.where).c_str());
            boards += r.statesStored;
            // Keeps the worst single solve of the whole benchmark, not a mean per level, so one
            // disturbed run can decide which level is named.
            if (ms > slowest) {
                slowest = ms;
                slowestWhere = l.where;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["boards_per_run"] = static_cast<double>(boards) / state.iterations();
    state.SetLabel("slowest " + slowestWhere);
}

// Takes the weight from the level generator's own constant, so a change there carries over to this
// measurement.
void BM_ProveShippedLevels(benchmark::State& state) {
    ProveAll(state, levelgen::kProofWeight);
}
BENCHMARK(BM_ProveShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
