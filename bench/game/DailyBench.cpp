// The daily puzzle's deal and proof (what the menu runs on a worker thread when it opens), over
// every date of a year, by weekday: time, the seeds a date tried, and the boards the proof
// stored against the fixed budget that makes every device accept the same seed. Target: well
// inside a second on a desktop core, and the largest proof far under the budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/rules/DailyPuzzle.h"
#include "game/rules/Solver.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DailyPuzzleByWeekday(benchmark::State& state) {
    const int weekday = int(state.range(0));
    const int first = daily::DayNumber({2027, 1, 1});
    std::vector<double> ms;
    int maxCandidate = 0, shortestMax = 0;
    std::size_t maxStored = 0;
    for (auto _ : state) {
        ms.clear();
        for (int day = first; day < first + 365; ++day) {
            if (daily::Weekday(day) != weekday) continue;
            const auto t = Clock::now();
            const auto puzzle = daily::Make(day);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            if (!puzzle) continue;
            maxCandidate = std::max(maxCandidate, puzzle->candidate);
            shortestMax = std::max(shortestMax, puzzle->shortest);
            maxStored = std::max(maxStored, solver::Solve(puzzle->level).statesStored);
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["dates"] = double(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["colours"] = daily::SizeOn(weekday).colours;
    state.counters["most_seeds_tried"] = maxCandidate + 1;
    state.counters["longest_shortest"] = shortestMax;
    state.counters["most_boards_stored"] = double(maxStored);
    state.counters["budget"] = double(daily::kProofBudget);
}
BENCHMARK(BM_DailyPuzzleByWeekday)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
