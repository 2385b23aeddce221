#include "game/rules/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "game/rules/MoveRule.h"
#include "tools/levelgen/LevelAnalysis.h"

namespace {

using solver::Move;
using solver::Verdict;

Level MakeLevel(std::vector<std::vector<int>> columns) {
    Level level;
    for (auto& c : columns) level.map.push_back(LevelColumn{std::move(c)});
    return level;
}

// Plain breadth-first search over every move the rule allows, with no pruning and no packing:
// the slow, obvious answer the solver and the analysis must agree with.
struct Reference {
    bool solvable = false;
    int shortest = -1;
    size_t reachable = 0;
    size_t winnable = 0;
};

Reference ExploreByHand(const Level& level, int capacity) {
    using Board = std::vector<LevelColumn>;
    const auto key = [](Board b) {
        std::sort(b.begin(), b.end(),
                  [](const auto& x, const auto& y) { return x.values < y.values; });
        return b;
    };
    const auto less = [](const Board& a, const Board& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](const auto& x, const auto& y) { return x.values < y.values; });
    };
    std::map<Board, int, decltype(less)> depth(less);
    std::map<Board, std::vector<Board>, decltype(less)> next(less);
    std::vector<Board> queue{key(level.map)};
    depth[queue[0]] = 0;
    Reference r;
    for (size_t q = 0; q < queue.size(); ++q) {
        const Board board = queue[q];
        if (solver::IsSorted(board)) {
            if (!r.solvable) r.shortest = depth[board];
            r.solvable = true;
            continue;
        }
        for (int i = 0; i < static_cast<int>(board.size()); ++i)
            for (int j = 0; j < static_cast<int>(board.size()); ++j) {
                if (!solver::CanMove(board, {i, j}, capacity)) continue;
                Board child = board;
                child[j].values.push_back(child[i].values.back());
                child[i].values.pop_back();
                child = key(child);
                next[board].push_back(child);
                if (depth.emplace(child, depth[board] + 1).second) queue.push_back(child);
            }
    }
    r.reachable = queue.size();
    std::map<Board, bool, decltype(less)> wins(less);
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) wins[*it] = solver::IsSorted(*it);
    for (bool changed = true; changed;) {
        changed = false;
        for (const Board& b : queue)
            if (!wins[b])
                for (const Board& c : next[b])
                    if (wins[c]) {
                        wins[b] = changed = true;
                        break;
                    }
    }
    for (const auto& [b, w] : wins) r.winnable += w;
    return r;
}

// A deal of `colours` colours with `perColour` balls each into full holders plus empty ones.
Level Deal(std::uint32_t seed, int colours, int perColour, int empties) {
    std::vector<int> balls;
    for (int c = 0; c < colours; ++c) balls.insert(balls.end(), perColour, c);
    for (size_t i = balls.size(); i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(balls[i - 1], balls[(seed >> 8) % i]);
    }
    std::vector<std::vector<int>> columns;
    for (int h = 0; h < colours; ++h)
        columns.emplace_back(balls.begin() + h * perColour, balls.begin() + (h + 1) * perColour);
    columns.resize(colours + empties);
    return MakeLevel(columns);
}

struct KnownLevel {
    const char* name;
    std::vector<std::vector<int>> columns;
    int capacity;
    Verdict verdict;
    int shortest;  // moves of a shortest solution; unused unless solvable
};

class SolverKnownLevel : public ::testing::TestWithParam<KnownLevel> {};

TEST_P(SolverKnownLevel, GivesTheKnownAnswer) {
    const KnownLevel& c = GetParam();
    const Level level = MakeLevel(c.columns);
    const solver::SolveResult r = solver::Solve(level, c.capacity);
    ASSERT_EQ(r.verdict, c.verdict);
    if (c.verdict != Verdict::Solvable) return;
    EXPECT_EQ(static_cast<int>(r.moves.size()), c.shortest);
    EXPECT_TRUE(solver::ReplayWins(level, r.moves, c.capacity));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverKnownLevel,
    ::testing::Values(
        KnownLevel{"AlreadySorted", {{0, 0}, {1, 1, 1, 1}, {}}, 4, Verdict::Solvable, 0},
        // Holders need not be full: joining the two halves of colour 0 wins.
        KnownLevel{"HalfHoldersJoin", {{0, 0}, {1, 1, 1, 1}, {0, 0}, {}}, 4, Verdict::Solvable, 2},
        KnownLevel{"OneSwap", {{0, 0, 0, 1}, {1, 1, 1, 0}, {}}, 4, Verdict::Solvable, 3},
        KnownLevel{"NoMoveAtAll", {{0, 1, 0, 1}, {1, 0, 1, 0}}, 4, Verdict::Unsolvable, 0},
        KnownLevel{"TooManyOfAColour", {{0, 0, 0, 0}, {0}, {}}, 4, Verdict::Unsolvable, 0},
        KnownLevel{"StuckAfterAFewMoves",
                   {{2, 2, 0, 1}, {2, 1, 1, 0}, {0, 2, 0, 1}, {}},
                   4,
                   Verdict::Unsolvable,
                   0},
        // Stacking a ball onto a one-colour holder of its colour whenever possible looks
        // harmless but loses this level; the exact search must still find the way.
        KnownLevel{"GreedyStackingFails",
                   {{1, 0, 2, 0}, {0, 2, 2, 0}, {1, 1, 1, 2}, {}},
                   4,
                   Verdict::Solvable,
                   13}),
    [](const auto& info) { return std::string(info.param.name); });

struct DealCase {
    std::uint32_t seed;
    int colours, perColour, empties;
};

class SolverAgainstReference : public ::testing::TestWithParam<DealCase> {};

TEST_P(SolverAgainstReference, AgreesOnVerdictShortestLengthAndReachableSpace) {
    const DealCase& c = GetParam();
    const Level level = Deal(c.seed, c.colours, c.perColour, c.empties);
    const Reference ref = ExploreByHand(level, c.perColour);

    const solver::SolveResult exact = solver::Solve(level, c.perColour);
    ASSERT_EQ(exact.solvable(), ref.solvable);
    const solver::SolveResult quick = solver::Solve(level, c.perColour, {.weight = 3.0});
    ASSERT_EQ(quick.solvable(), ref.solvable);
    const solver::LevelMeasures m = solver::Analyse(level, c.perColour);
    ASSERT_TRUE(m.complete);
    EXPECT_EQ(m.solvable, ref.solvable);
    EXPECT_EQ(m.reachable, ref.reachable);
    EXPECT_EQ(m.winnable, ref.winnable);
    if (!ref.solvable) return;
    EXPECT_EQ(static_cast<int>(exact.moves.size()), ref.shortest);
    EXPECT_GE(static_cast<int>(quick.moves.size()), ref.shortest);
    EXPECT_EQ(m.shortest, ref.shortest);
    EXPECT_TRUE(solver::ReplayWins(level, exact.moves, c.perColour));
    EXPECT_TRUE(solver::ReplayWins(level, quick.moves, c.perColour));
}

std::vector<DealCase> Deals() {
    std::vector<DealCase> deals;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        deals.push_back({seed, 3, 3, 1});
        deals.push_back({seed, 3, 4, 1});
        deals.push_back({seed, 4, 3, 2});
        deals.push_back({seed, 4, 4, 2});
    }
    return deals;
}

INSTANTIATE_TEST_SUITE_P(SmallDeals, SolverAgainstReference, ::testing::ValuesIn(Deals()));

TEST(Solver, MovesNameTheLevelsOwnHolders) {
    // The solver keeps holders sorted by content (empty ones first); a solution given in that
    // internal order instead of the level's would fail this replay.
    const Level level = MakeLevel({{0, 0, 1}, {}, {1, 1, 0}, {}});
    const solver::SolveResult r = solver::Solve(level, 3);
    ASSERT_TRUE(r.solvable());
    EXPECT_TRUE(solver::ReplayWins(level, r.moves, 3));
}

TEST(Solver, RejectsBoardsItCannotHold) {
    EXPECT_THROW(solver::Solve(MakeLevel({{0}}), 5), std::invalid_argument);
    EXPECT_THROW(solver::Solve(MakeLevel({{15}}), 4), std::invalid_argument);
    EXPECT_THROW(solver::Solve(MakeLevel({{0, 0, 0}}), 2), std::invalid_argument);
}

TEST(Solver, GivesUpAtTheStateLimitWithoutAVerdict) {
    const Level level = MakeLevel({{2, 2, 0, 1}, {2, 1, 1, 0}, {0, 2, 0, 1}, {}});
    EXPECT_EQ(solver::Solve(level, 4, {.maxStates = 3}).verdict, Verdict::GaveUp);
}

}  // namespace
