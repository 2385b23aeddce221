#include "game/rules/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "game/rules/HolderCode.h"
#include "game/rules/LevelAnalysis.h"
#include "game/rules/MoveRule.h"
#include "tools/SolverReference.h"

namespace {

using namespace solverref;
using solver::Move;
using solver::Verdict;

struct KnownLevel {
    const char* name;
    std::vector<std::vector<int>> columns;
    int capacity;
    Verdict verdict;
    int shortest;  // moves of a shortest solution; unused unless solvable
};

class SolverKnownLevel : public ::testing::TestWithParam<KnownLevel> {};

// The verdict is asserted first, so an unsolvable case ends there and its `shortest` is never
// read.
TEST_P(SolverKnownLevel, GivesTheKnownAnswer) {
    const KnownLevel& c = GetParam();
    const Level level = MakeLevel(c.columns);
    const solver::SolveResult r = solver::Solve(level, c.capacity);
    ASSERT_EQ(r.verdict, c.verdict);
    if (c.verdict != Verdict::Solvable) return;
    EXPECT_EQ(static_cast<int>(r.moves.size()), c.shortest);
    EXPECT_TRUE(solver::ReplayWins(level, r.moves, c.capacity));
}

// The last value of a holder is its top ball. OneSwap takes three moves: the 1 goes to the empty
// holder, the 0 joins the other three, and the 1 joins its own colour. TooManyOfAColour has five
// balls of one colour, which no holder of four can take. The case names become test names, so they
// must be unique and made of letters, digits or underscores.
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

// `perColour` also serves as the holder capacity, so each dealt holder starts full and each colour
// fills exactly one holder.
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
    // With this weight the search may return a longer solution, so below it must match the
    // reference on the verdict and replay to a win, but its length is only bounded from below.
    const solver::SolveResult quick = solver::Solve(level, c.perColour, {.weight = 3.0});
    ASSERT_EQ(quick.solvable(), ref.solvable);
    const solver::LevelMeasures m = solver::Analyse(level, c.perColour);
    // The counts are comparable only if the analysis saw the whole space, so an incomplete one
    // stops the test here.
    ASSERT_TRUE(m.complete);
    EXPECT_EQ(m.solvable, ref.solvable);
    EXPECT_EQ(m.reachable, ref.reachable);
    EXPECT_EQ(m.winnable, ref.winnable);
    // An unsolvable deal has no moves to compare, but its verdicts and board counts have been
    // checked by now.
    if (!ref.solvable) return;
    EXPECT_EQ(static_cast<int>(exact.moves.size()), ref.shortest);
    EXPECT_GE(static_cast<int>(quick.moves.size()), ref.shortest);
    EXPECT_EQ(m.shortest, ref.shortest);
    EXPECT_TRUE(solver::ReplayWins(level, exact.moves, c.perColour));
    EXPECT_TRUE(solver::ReplayWins(level, quick.moves, c.perColour));
}

// Twelve seeds in four shapes make 48 deals. They stay small because the reference search visits
// every reachable board of each one.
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

// The search finds shortest solutions only while its bound never says more moves are left
// than really are: checked on every board reachable in the small deals, against the moves
// the plain search counts from each of them to a win.
TEST(Solver, TheMovesLeftBoundNeverOverestimates) {
    int boards = 0, tight = 0;
    for (const DealCase& c : Deals()) {
        const Reference ref =
            ExploreByHand(Deal(c.seed, c.colours, c.perColour, c.empties), c.perColour);
        for (const auto& [columns, toWin] : ref.toWin) {
            if (toWin < 0) continue;
            const auto codes = solver::Encode(Level{0, columns}, c.perColour);
            const int bound = solver::MovesLeftBound(codes);
            ASSERT_LE(bound, toWin) << "deal " << c.seed << " " << c.colours << "x" << c.perColour;
            ++boards;
            tight += bound == toWin;
        }
    }
    // A bound of 0 everywhere would pass the check above and prune nothing.
    EXPECT_GT(tight * 4, boards) << tight << " of " << boards << " boards";
}

TEST(Solver, MovesNameTheLevelsOwnHolders) {
    // The solver keeps holders sorted by content (empty ones first); a solution given in that
    // internal order instead of the level's would fail this replay.
    const Level level = MakeLevel({{0, 0, 1}, {}, {1, 1, 0}, {}});
    // The empty holders stand at 1 and 3 here, so sorting them to the front moves the filled
    // holders from 0 and 2 to places 2 and 3 and any mix-up of numbers shows.
    const solver::SolveResult r = solver::Solve(level, 3);
    ASSERT_TRUE(r.solvable());
    EXPECT_TRUE(solver::ReplayWins(level, r.moves, 3));
}

TEST(Solver, RejectsBoardsItCannotHold) {
    // Each board breaks one limit: a capacity of 5, a colour id of 15, and three balls in a holder
    // for two. Such input is reported by an exception, not by a verdict.
    EXPECT_THROW(solver::Solve(MakeLevel({{0}}), 5), std::invalid_argument);
    EXPECT_THROW(solver::Solve(MakeLevel({{15}}), 4), std::invalid_argument);
    EXPECT_THROW(solver::Solve(MakeLevel({{0, 0, 0}}), 2), std::invalid_argument);
}

TEST(Solver, GivesUpAtTheStateLimitWithoutAVerdict) {
    // This is the StuckAfterAFewMoves board, which a full search calls Unsolvable. Cut off after
    // three states, the solver has not proved that and must not claim it.
    const Level level = MakeLevel({{2, 2, 0, 1}, {2, 1, 1, 0}, {0, 2, 0, 1}, {}});
    EXPECT_EQ(solver::Solve(level, 4, {.maxStates = 3}).verdict, Verdict::GaveUp);
}

}  // namespace
