// The advice a player gets (hint and dead-end notice) checked against the plain
// breadth-first search, on random deals, boards some moves into play and the shipped levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "game/rules/Solver.h"
#include "tools/SolverReference.h"

namespace {

using namespace solverref;
using solver::Verdict;

// Plays up to `moves` legal moves chosen by `seed`, so the board is some way into a game.
Board PlayedInto(Board board, std::uint32_t seed, int moves) {
    for (int k = 0; k < moves; ++k) {
        std::vector<solver::Move> legal;
        for (int i = 0; i < board.Count(); ++i)
            for (int j = 0; j < board.Count(); ++j)
                if (i != j && board.CanMove({i, j})) legal.push_back({i, j});
        if (legal.empty()) break;
        seed = seed * 1664525u + 1013904223u;
        board.Move(legal[(seed >> 8) % legal.size()]);
    }
    return board;
}

int Shortest(const Board& board) {
    return ExploreByHand(Level{0, board.Columns()}, board.Capacity()).shortest;
}

TEST(Advice, HintIsTheFirstMoveOfAShortestWayAndLostMeansLost) {
    int lost = 0, hinted = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const int colours = 3 + int(seed % 2);
        const int empties = 1 + int(seed % 3 == 0);
        const Board board =
            PlayedInto(Board(Deal(seed, colours, 4, empties)), seed * 7, int(seed % 9));
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Reference ref = ExploreByHand(Level{0, board.Columns()}, board.Capacity());
        const solver::Advice advice = solver::Advise(board);
        if (!ref.solvable) {
            EXPECT_EQ(advice.verdict, Verdict::Unsolvable);
            EXPECT_FALSE(advice.next);
            ++lost;
            continue;
        }
        ASSERT_EQ(advice.verdict, Verdict::Solvable);
        EXPECT_EQ(advice.movesLeft, ref.shortest);
        if (ref.shortest == 0) {
            EXPECT_FALSE(advice.next);
            continue;
        }
        ASSERT_TRUE(advice.next);
        ASSERT_TRUE(board.CanMove(*advice.next));
        Board after = board;
        after.Move(*advice.next);
        EXPECT_EQ(Shortest(after), ref.shortest - 1) << "the hint leaves the shortest way";
        ++hinted;
    }
    // The deals must show both kinds of board, or the check says little.
    EXPECT_GT(lost, 0);
    EXPECT_GT(hinted, 30);
}

// Every shipped level, in ten shards so that the test programs share the work.
class AdviceOnShippedLevels : public ::testing::TestWithParam<int> {};

TEST_P(AdviceOnShippedLevels, HintStartsAShortestWay) {
    int index = 0, checked = 0;
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        for (const Level& level : group.levels) {
            if (index++ % 10 != GetParam()) continue;
            SCOPED_TRACE(file.name + " level " + std::to_string(level.no));
            const Board board(level);
            const solver::Advice advice = solver::Advise(board);
            ASSERT_EQ(advice.verdict, Verdict::Solvable);
            ASSERT_TRUE(advice.next);
            ASSERT_TRUE(board.CanMove(*advice.next));
            Board after = board;
            after.Move(*advice.next);
            // A shortest way from the start is one move longer than one from the hinted board:
            // the hint is its first move.
            EXPECT_EQ(solver::Advise(after).movesLeft, advice.movesLeft - 1);
            // With the extra tube bought the boards to search are many more; the hint must
            // still answer within its budget, never "no hint found".
            Board roomier = board;
            roomier.AddEmptyHolder();
            const solver::Advice withTube = solver::Advise(roomier);
            ASSERT_EQ(withTube.verdict, Verdict::Solvable) << "with the extra tube";
            EXPECT_LE(withTube.movesLeft, advice.movesLeft);
            ++checked;
        }
    }
    EXPECT_GE(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Shards, AdviceOnShippedLevels, ::testing::Range(0, 10));

struct DeadEndCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    std::size_t budget;
    Verdict verdict;
};

TEST(Advice, DeadEndDecisionOnATableOfBoards) {
    const std::vector<DeadEndCase> cases = {
        {"no move left",
         {{0, 1, 0, 1}, {1, 0, 1, 0}},
         solver::kAdviceStateBudget,
         Verdict::Unsolvable},
        {"moves left but none wins",
         {{2, 1, 0, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {1}},
         solver::kAdviceStateBudget,
         Verdict::Unsolvable},
        {"one step back from it",
         {{2, 1, 0, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {}},
         solver::kAdviceStateBudget,
         Verdict::Solvable},
        {"sorted", {{0, 0, 0, 0}, {1, 1, 1, 1}, {}}, solver::kAdviceStateBudget, Verdict::Solvable},
        {"winnable but over the budget",
         {{0, 1, 2, 3},
          {4, 5, 0, 1},
          {2, 3, 4, 5},
          {5, 4, 3, 2},
          {1, 0, 5, 4},
          {3, 2, 1, 0},
          {},
          {}},
         40,
         Verdict::GaveUp},
    };
    for (const DeadEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board(MakeLevel(c.columns).map);
        const solver::Advice advice = solver::Advise(board, c.budget);
        EXPECT_EQ(advice.verdict, c.verdict);
        // A board is called lost only where the plain search finds no way either.
        if (c.verdict != Verdict::GaveUp)
            EXPECT_EQ(ExploreByHand(MakeLevel(c.columns), 4).solvable,
                      c.verdict == Verdict::Solvable);
        else
            EXPECT_TRUE(solver::Advise(board).verdict == Verdict::Solvable);
    }
}

// The memory budget only ever turns an answer into none: a board past it is neither called
// lost nor hinted, and a board within it gets what a search without any budget gives.
TEST(Advice, PastItsMemoryASearchSaysNothingAndWithinItAnswersAsWithout) {
    const std::vector<LevelGroup> groups = [] {
        std::vector<LevelGroup> out;
        for (const LevelText& file : ShippedLevelTexts())
            out.push_back(ParseLevelGroup(file.text, file.name));
        return out;
    }();
    const Level& largest = groups.back().levels.back();
    const std::vector<std::pair<const char*, Board>> boards = {
        {"lost", Board(MakeLevel({{2, 1, 0, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {1}}).map)},
        {"six colours", Board(MakeLevel({{0, 1, 2, 3},
                                         {4, 5, 0, 1},
                                         {2, 3, 4, 5},
                                         {5, 4, 3, 2},
                                         {1, 0, 5, 4},
                                         {3, 2, 1, 0},
                                         {},
                                         {}})
                                  .map)},
        {"last shipped level", Board(largest)},
        {"last shipped level, played into", PlayedInto(Board(largest), 7, 12)},
    };
    for (const auto& [name, board] : boards) {
        SCOPED_TRACE(name);
        const solver::Advice unbounded = solver::Advise(board, 0, {}, 0);
        ASSERT_NE(unbounded.verdict, Verdict::GaveUp);
        EXPECT_EQ(solver::Advise(board), unbounded);
        const solver::Advice starved = solver::Advise(board, 0, {}, 1);
        EXPECT_EQ(starved.verdict, Verdict::GaveUp);
        EXPECT_FALSE(starved.next);
        EXPECT_EQ(starved.movesLeft, -1);
    }
}

TEST(Advice, AStoppedSearchSaysNothing) {
    std::stop_source stop;
    stop.request_stop();
    const Board board(Deal(5, 9, 4, 2));
    const solver::Advice advice =
        solver::Advise(board, solver::kAdviceStateBudget, stop.get_token());
    EXPECT_EQ(advice.verdict, Verdict::GaveUp);
    EXPECT_FALSE(advice.next);
    EXPECT_EQ(advice.movesLeft, -1);
}

}  // namespace
