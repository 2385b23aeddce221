// The board maker's proof: the solver's answer (and the difficulty grade where the reachable
// boards fit its budget) for a spread of made boards, 2 to 12 colours with 1 to 4 empty tubes,
// three deals each, in the maker's own budget. Reported: median and worst time to the answer,
// how many were proven solvable, unsolvable or too large, how many could be graded, and the
// longest board code among them (the largest board the maker makes: 12 colours, 16 tubes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/rules/BoardCode.h"
#include "game/rules/BoardMaker.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_ProveMadeBoards(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> ms;
        int solvable = 0, unsolvable = 0, tooLarge = 0, graded = 0;
        std::size_t longestCode = 0, mostStates = 0;
        for (int colours = maker::kMinColours; colours <= maker::kMaxColours; ++colours)
            for (int empties = 1; empties <= maker::kMaxEmpties; ++empties)
                for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                    const maker::Draft draft = maker::Draft::Dealt(seed * 7919, colours, empties);
                    const auto start = Clock::now();
                    const maker::Proof proof = maker::Prove(draft);
                    ms.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    solvable += proof.verdict == maker::Verdict::Solvable;
                    unsolvable += proof.verdict == maker::Verdict::Unsolvable;
                    tooLarge += proof.verdict == maker::Verdict::TooLarge;
                    graded += proof.difficulty.has_value();
                    mostStates = std::max(mostStates, proof.states);
                    longestCode = std::max(longestCode, boardcode::Write(draft.Board()).size());
                }
        std::sort(ms.begin(), ms.end());
        state.counters["boards"] = double(ms.size());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
        state.counters["solvable"] = solvable;
        state.counters["unsolvable"] = unsolvable;
        state.counters["too_large"] = tooLarge;
        state.counters["graded"] = graded;
        state.counters["most_states"] = double(mostStates);
        state.counters["longest_code"] = double(longestCode);
    }
}
BENCHMARK(BM_ProveMadeBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
