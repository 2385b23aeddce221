#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>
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

Candidate MakeCandidate(const SeedBlock& b, int index) {
    Candidate c;
    c.seed = b.firstSeed + static_cast<std::uint64_t>(index);
    c.level = DealLevel(c.seed, CandidateColours(b, index), CandidateEmpties(b, index));
    if (!IsFairDeal(c.level)) return c;
    c.grade = difficulty::GradeLevel(c.level, kMaxGradeStates);
    const solver::LevelMeasures& m = c.grade.measures;
    if (!m.complete || !m.solvable || m.shortest < 1) return c;
    std::size_t proofStates = 0;
    if (!LevelProblems(c.level, &proofStates).empty() || proofStates > kMaxProofStates) return c;
    c.usable = true;
    return c;
}

bool Within(int value, std::pair<int, int> range) {
    return value >= range.first && value <= range.second;
}

bool Accepts(const ModeSettings& mode, const Candidate& c) {
    return Within(c.grade.measures.shortest, mode.ranges._targetSwapRange) &&
           Within(ColourCount(c.level), mode.ranges._targetGroupRange) &&
           Within(EmptyHolderCount(c.level), mode.ranges._extraHolderRange);
}

// The seed breaks ties in score, so std::sort, which is not stable, still gives the same order on
// every run.
bool Lighter(const Candidate* a, const Candidate* b) {
    return a->grade.score != b->grade.score ? a->grade.score < b->grade.score : a->seed < b->seed;
}

// The usable deals of all blocks, one of each board up to holder order and colours (the
// first in block order), lightest first.
std::vector<const Candidate*> Pool(const std::vector<std::vector<Candidate>>& graded) {
    std::vector<const Candidate*> pool;
    std::set<std::string> keys;
    for (const auto& block : graded)
        for (const Candidate& c : block)
            if (c.usable && keys.insert(CanonicalKey(c.level)).second) pool.push_back(&c);
    std::sort(pool.begin(), pool.end(), Lighter);
    return pool;
}

// The unused deal the mode accepts nearest in score to `target` (the lighter one on a tie);
// pool.size() when there is none.
size_t Nearest(const std::vector<const Candidate*>& pool, const std::vector<bool>& used,
               const ModeSettings& mode, double target) {
    const auto first =
        std::lower_bound(pool.begin(), pool.end(), target,
                         [](const Candidate* c, double t) { return c->grade.score < t; });
    size_t up = static_cast<size_t>(first - pool.begin());
    size_t down = up;  // the next one to look at lies below `down`
    const auto fits = [&](size_t k) { return !used[k] && Accepts(mode, *pool[k]); };
    while (up < pool.size() && !fits(up)) ++up;
    while (down > 0 && !fits(down - 1)) --down;
    if (down == 0) return up;
    if (up == pool.size()) return down - 1;
    return target - pool[down - 1]->grade.score <= pool[up]->grade.score - target ? down - 1 : up;
}

}  // namespace

std::vector<Candidate> GradeCandidates(const SeedBlock& block, int threads) {
    // Sized before the threads start, so each result has its own element and no lock is needed.
    std::vector<Candidate> pool(static_cast<size_t>(block.count));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // At least one worker runs even when the caller passes 0, which hardware_concurrency may
    // return.
    for (int t = 0; t < std::max(1, threads); ++t)
        workers.emplace_back([&] {
            // fetch_add hands each index to exactly one worker, so slow deals do not hold up the
            // others; a worker ends once it draws an index past the block.
            for (int i; (i = next.fetch_add(1)) < block.count;)
                pool[static_cast<size_t>(i)] = MakeCandidate(block, i);
        });
    // The workers use the local vector and counter by reference, so they must finish before this
    // function returns.
    for (std::thread& w : workers) w.join();
    return pool;
}

std::array<std::vector<ShippedLevel>, kGameModeCount> ChooseLevels(
    const GeneratorSettings& settings, const std::vector<GameMode>& order,
    const std::vector<std::vector<Candidate>>& graded) {
    for (int m = 0; m < kGameModeCount; ++m) {
        const ModeSettings& mode = settings.modes[m];
        const auto plays = std::count(order.begin(), order.end(), static_cast<GameMode>(m));
        if (mode.mode != static_cast<GameMode>(m) || plays != mode.ranges._targetLevelCount)
            throw std::runtime_error(std::string(LevelFileName(static_cast<GameMode>(m))) +
                                     ": the catalogue plays " + std::to_string(plays) +
                                     " of its levels, the settings ask for " +
                                     std::to_string(mode.ranges._targetLevelCount));
    }
    const std::vector<const Candidate*> pool = Pool(graded);

    // Heaviest targets first: the heavy deals are few, the light ones plenty.
    // Position 0 is played last (level 550, before the catalogue starts over), so it aims
    // at the end of the curve.
    const auto inPlay = [&order](size_t p) { return static_cast<int>(p == 0 ? order.size() : p); };
    std::vector<double> target(order.size());
    for (size_t p = 0; p < order.size(); ++p)
        target[p] = TargetScore(settings.curve, order[p], inPlay(p));
    std::vector<size_t> slots(order.size());
    std::iota(slots.begin(), slots.end(), size_t{0});
    std::stable_sort(slots.begin(), slots.end(),
                     [&](size_t a, size_t b) { return target[a] > target[b]; });
    std::vector<bool> used(pool.size(), false);
    std::array<std::vector<const Candidate*>, kGameModeCount> chosen;
    for (size_t p : slots) {
        const int m = static_cast<int>(order[p]);
        const size_t k = Nearest(pool, used, settings.modes[m], target[p]);
        if (k == pool.size())
            throw std::runtime_error(std::string(LevelFileName(order[p])) +
                                     ": no deal left for catalogue position " + std::to_string(p) +
                                     "; grade more deals");
        used[k] = true;
        chosen[m].push_back(pool[k]);
    }

    std::array<std::vector<ShippedLevel>, kGameModeCount> files;
    for (int m = 0; m < kGameModeCount; ++m) {
        // Lightest first in the order the mode is played: the mode of position 0 plays its
        // first file entry last, so its heaviest deal goes there.
        std::sort(chosen[m].begin(), chosen[m].end(), Lighter);
        if (!order.empty() && static_cast<int>(order[0]) == m && !chosen[m].empty())
            std::rotate(chosen[m].begin(), chosen[m].end() - 1, chosen[m].end());
        for (const Candidate* c : chosen[m]) {
            ShippedLevel level{c->level, c->seed, c->grade.score};
            level.level.no = static_cast<int>(files[m].size()) + 1;
            files[m].push_back(std::move(level));
        }
    }
    return files;
}

std::array<std::vector<ShippedLevel>, kGameModeCount> GenerateLevels(
    const GeneratorSettings& settings, const std::vector<GameMode>& order, int threads,
    const std::function<void(const std::string&)>& report) {
    std::vector<std::vector<Candidate>> graded;
    for (const SeedBlock& block : settings.blocks) {
        graded.push_back(GradeCandidates(block, threads));
        const auto usable = std::count_if(graded.back().begin(), graded.back().end(),
                                          [](const Candidate& c) { return c.usable; });
        char line[128];
        std::snprintf(line, sizeof line, "seeds %#llx: graded %d deals of %d-%d colours, %d usable",
                      static_cast<unsigned long long>(block.firstSeed), block.count,
                      block.colours.first, block.colours.second, static_cast<int>(usable));
        report(line);
    }
    auto files = ChooseLevels(settings, order, graded);
    for (int m = 0; m < kGameModeCount; ++m) {
        // front() and back() below need at least one level; being sorted, they are the lightest
        // and the heaviest.
        if (files[m].empty()) continue;
        char range[96];
        std::snprintf(range, sizeof range, "%zu levels, scores %.1f to %.1f", files[m].size(),
                      files[m].front().score, files[m].back().score);
        report(std::string(LevelFileName(static_cast<GameMode>(m))) + ": " + range);
    }
    return files;
}

}  // namespace levelgen
