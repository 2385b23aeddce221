// The way SHOW plays: a shortest solution from the board as it stands, or from the last board
// of the drops that can still be sorted.
#include "game/rules/Way.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/LevelCatalogue.h"
#include "game/rules/LevelResources.h"

namespace {

Board Dealt(const std::vector<std::vector<int>>& columns, int capacity = kHolderCapacity) {
    std::vector<LevelColumn> c;
    for (const auto& col : columns) c.push_back(LevelColumn{col});
    return Board(c, capacity);
}

/// Plays the way's steps on a copy of the board with no rule at all; the take-backs are the
/// drops' balls going back, so this is the board the player sees at each step.
Board Replayed(Board board, const solver::Way& way) {
    for (const solver::Move m : way.steps) board.Move(m);
    return board;
}

// A board that one careless move (holder 0 into the empty holder) makes impossible to sort.
const std::vector<std::vector<int>> kTrap = {{2, 1, 0, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {}};

TEST(Way, FromAShippedStartIsAShortestSolutionThatWins) {
    LevelCatalogue catalogue(ShippedLevelTexts());
    catalogue.InitLevels();
    for (int no : {1, 30, 157, 320, 488, 549, 550}) {
        SCOPED_TRACE("level " + std::to_string(no));
        const Board start(catalogue.GetLevel(no));
        const solver::Way way = solver::FindWay(start);
        ASSERT_TRUE(way.found());
        EXPECT_EQ(way.takeBacks, 0);
        EXPECT_EQ(int(way.steps.size()), solver::Advise(start).movesLeft) << "the optimum";
        EXPECT_TRUE(solver::ReplayWins(catalogue.GetLevel(no), way.steps, kHolderCapacity))
            << "by the move rule";
    }
}

// Holder 1's top ball into the empty holder loses it, and the next drop (holder 2 onto holder 1)
// leaves it lost.
const std::vector<std::vector<int>> kTwoDeep = {{2, 2, 1, 0}, {0, 0, 1, 2}, {2, 1, 0, 1}, {}};

TEST(Way, FromADeadEndTakesBackToTheLastBoardThatCanBeSortedThenSolvesIt) {
    const Board start = Dealt(kTwoDeep);
    const int optimum = solver::Advise(start).movesLeft;
    ASSERT_GT(optimum, 0);
    Board one = start;
    one.Tap(1);
    one.Tap(3);
    ASSERT_EQ(solver::Advise(one).verdict, solver::Verdict::Unsolvable);
    Board two = one;
    two.Tap(2);
    two.Tap(1);
    ASSERT_EQ(two.Drops().size(), 2u);
    ASSERT_EQ(solver::Advise(two).verdict, solver::Verdict::Unsolvable);

    struct Case {
        const char* what;
        Board board;
        int takeBacks;
    } cases[] = {{"as dealt", start, 0}, {"one drop in", one, 1}, {"two drops in", two, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const solver::Way way = solver::FindWay(c.board);
        ASSERT_TRUE(way.found());
        EXPECT_EQ(way.takeBacks, c.takeBacks);
        EXPECT_EQ(way.SolutionLength(), optimum);
        // The take-backs are the drops reversed, newest first.
        for (int k = 0; k < c.takeBacks; ++k) {
            const solver::Move drop = c.board.Drops()[c.board.Drops().size() - 1 - std::size_t(k)];
            EXPECT_EQ(way.steps[std::size_t(k)].from, drop.to);
            EXPECT_EQ(way.steps[std::size_t(k)].to, drop.from);
        }
        EXPECT_TRUE(Replayed(c.board, way).IsSorted());
        EXPECT_EQ(c.board.Drops().size(), std::size_t(c.takeBacks)) << "the board given is a copy";
    }
}

TEST(Way, SaysWhenThereIsNoneOrTheSearchGaveUp) {
    // Two full holders of mixed colours and nowhere to put a ball: nothing ever moves.
    const solver::Way stuck = solver::FindWay(Dealt({{0, 1}, {1, 0}}, 2));
    EXPECT_EQ(stuck.verdict, solver::Verdict::Unsolvable);
    EXPECT_TRUE(stuck.steps.empty());

    // Over the budget: no way, and no half of one (the take-backs are dropped too).
    Board lost = Dealt(kTrap);
    lost.Tap(0);
    lost.Tap(3);
    const solver::Way tight = solver::FindWay(lost, {}, 3);
    EXPECT_EQ(tight.verdict, solver::Verdict::GaveUp);
    EXPECT_TRUE(tight.steps.empty());
    EXPECT_EQ(tight.takeBacks, 0);
}

}  // namespace
