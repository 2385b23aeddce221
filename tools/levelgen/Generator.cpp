#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <thread>

#include "game/rules/Solver.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Verifier.h"

namespace levelgen {

namespace {

// Reachable spaces of 14-colour deals stay below a few hundred thousand boards; a deal far
// beyond that is an outlier not worth its grading time.
constexpr std::size_t kMaxGradeStates = 3'000'000;
// Proof budget per shipped level, so that re-proving every shipped level stays fast.
constexpr std::size_t kMaxProofStates = 60'000;
// Each mode's band ends where the next mode's candidates start to be plentiful.
constexpr double kNextModeQuantile = 0.15;

Candidate MakeCandidate(const ModeSettings& s, int index) {
    Candidate c;
    c.seed = s.firstSeed + static_cast<std::uint64_t>(index);
    c.level = DealLevel(c.seed, CandidateColours(s, index), CandidateEmpties(s, index));
    if (!IsFairDeal(c.level)) return c;
    c.grade = GradeLevel(c.level, kMaxGradeStates);
    const solver::LevelMeasures& m = c.grade.measures;
    const auto [minMoves, maxMoves] = s.ranges._targetSwapRange;
    if (!m.complete || !m.solvable || m.shortest < minMoves || m.shortest > maxMoves) return c;
    std::size_t proofStates = 0;
    if (!LevelProblems(c.level, &proofStates).empty() || proofStates > kMaxProofStates) return c;
    c.usable = true;
    return c;
}

std::vector<const Candidate*> Usable(const std::vector<Candidate>& pool) {
    std::vector<const Candidate*> out;
    for (const Candidate& c : pool)
        if (c.usable) out.push_back(&c);
    std::stable_sort(out.begin(), out.end(), [](const Candidate* a, const Candidate* b) {
        return a->grade.score < b->grade.score;
    });
    return out;
}

}  // namespace

std::vector<Candidate> GradeCandidates(const ModeSettings& settings, int threads) {
    std::vector<Candidate> pool(static_cast<size_t>(settings.candidates));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(1, threads); ++t)
        workers.emplace_back([&] {
            for (int i; (i = next.fetch_add(1)) < settings.candidates;)
                pool[static_cast<size_t>(i)] = MakeCandidate(settings, i);
        });
    for (std::thread& w : workers) w.join();
    return pool;
}

std::array<std::vector<ShippedLevel>, kGameModeCount> GenerateLevels(
    const std::array<ModeSettings, kGameModeCount>& settings, int threads,
    const std::function<void(const std::string&)>& report) {
    std::array<std::vector<Candidate>, kGameModeCount> pools;
    for (int m = 0; m < kGameModeCount; ++m) {
        pools[m] = GradeCandidates(settings[m], threads);
        report(std::string(LevelFileName(settings[m].mode)) + ": graded " +
               std::to_string(pools[m].size()) + " deals, " +
               std::to_string(Usable(pools[m]).size()) + " usable");
    }

    std::array<std::vector<ShippedLevel>, kGameModeCount> files;
    std::set<std::string> shipped;
    double floor = -1.0;
    for (int m = 0; m < kGameModeCount; ++m) {
        double ceiling = 1e9;
        if (m + 1 < kGameModeCount) {
            const auto next = Usable(pools[m + 1]);
            if (!next.empty())
                ceiling = next[static_cast<size_t>(kNextModeQuantile * next.size())]->grade.score;
        }
        std::vector<const Candidate*> band;
        for (const Candidate* c : Usable(pools[m])) {
            if (c->grade.score <= floor || c->grade.score > ceiling) continue;
            if (!shipped.insert(CanonicalKey(c->level)).second) continue;
            band.push_back(c);
        }
        const int count = settings[m].ranges._targetLevelCount;
        const std::string name(LevelFileName(settings[m].mode));
        if (static_cast<int>(band.size()) < count)
            throw std::runtime_error(name + ": only " + std::to_string(band.size()) +
                                     " candidates in the score band, " + std::to_string(count) +
                                     " needed; grade more candidates");
        // Even ranks over the band give a steady rise from its easiest to its hardest level.
        for (int k = 0; k < count; ++k) {
            const size_t rank = count == 1 ? 0 : k * (band.size() - 1) / (count - 1);
            const Candidate& c = *band[rank];
            ShippedLevel level{c.level, c.seed, c.grade.score};
            level.level.no = k + 1;
            files[m].push_back(std::move(level));
        }
        std::set<std::string> unused;
        for (const Candidate* c : band) unused.insert(CanonicalKey(c->level));
        for (const ShippedLevel& s : files[m]) unused.erase(CanonicalKey(s.level));
        for (const std::string& key : unused) shipped.erase(key);  // free for later modes
        floor = files[m].back().score;
        char range[64];
        std::snprintf(range, sizeof range, "scores %.1f to %.1f", files[m].front().score, floor);
        report(name + ": " + std::to_string(count) + " levels, " + range);
    }
    return files;
}

}  // namespace levelgen
