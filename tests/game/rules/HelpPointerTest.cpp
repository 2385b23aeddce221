#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/HelpPointer.h"
#include "game/rules/LevelCatalogue.h"
#include "game/rules/LevelResources.h"
#include "game/rules/Solver.h"

namespace {

using help::Target;
using Kind = help::Target::Kind;

solver::Advice Solvable(int from, int to, int left = 3) {
    return {solver::Verdict::Solvable, solver::Move{from, to}, left};
}

struct Case {
    const char* name;
    std::vector<std::vector<int>> columns;
    std::optional<int> lifted;
    std::optional<solver::Advice> advice;  // none: the search is still running
    bool teaching;
    Target expected;
};

TEST(HelpPointer, FollowsTheSolversNextMoveAndNothingElse) {
    const std::vector<std::vector<int>> mixed = {{0, 1}, {1, 0}, {}};
    const Case cases[] = {
        {"still searching", mixed, {}, std::nullopt, true, {}},
        {"proven lost", mixed, {}, solver::Advice{solver::Verdict::Unsolvable, {}, -1}, true, {}},
        {"search gave up", mixed, {}, solver::Advice{solver::Verdict::GaveUp, {}, -1}, false, {}},
        {"later levels: the HINT booster",
         mixed,
         {},
         Solvable(0, 2),
         false,
         {Kind::HintBooster, -1}},
        {"teaching: the holder to lift", mixed, {}, Solvable(1, 2), true, {Kind::Holder, 1}},
        {"teaching: its ball lifted, where it goes",
         mixed,
         1,
         Solvable(1, 2),
         true,
         {Kind::Holder, 2}},
        // Holder 1 (top 0) cannot take the lifted 1, so a tap there lifts its ball at once.
        {"teaching: another ball lifted, a tap moves the lift",
         {{1, 1}, {1, 0}, {}},
         0,
         Solvable(1, 2),
         true,
         {Kind::Holder, 1}},
        // Holder 1 (top 1) would take the lifted 1: the lifted ball goes back first.
        {"teaching: another ball lifted, put it back",
         {{0, 1}, {0, 1}, {}},
         0,
         Solvable(1, 2),
         true,
         {Kind::Holder, 0}},
        {"advice outside the board", mixed, {}, Solvable(0, 7), true, {}},
        {"sorted", {{0, 0, 0, 0}, {}}, {}, Solvable(0, 1), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelColumn> columns;
        for (const auto& values : c.columns) columns.push_back({values});
        Board board(columns);
        if (c.lifted) board.Tap(*c.lifted);
        ASSERT_EQ(board.Selected(), c.lifted);
        EXPECT_EQ(help::Choose(board, c.advice ? &*c.advice : nullptr, c.teaching), c.expected);
    }
}

// Tapping wherever the pointer says, over and over, wins every opening level in exactly the
// moves of a shortest solution: it can never send the player round a loop. (The earlier rule,
// "a ball that can go somewhere", looped on most of the first twenty levels.)
TEST(HelpPointer, TappingWhereItPointsWinsTheOpeningLevelsInTheFewestMoves) {
    LevelCatalogue catalogue(ShippedLevelTexts());
    catalogue.InitLevels();
    for (int no = 1; no <= 20; ++no) {
        SCOPED_TRACE("level " + std::to_string(no));
        Board board(catalogue.GetLevel(no));
        const int shortest = solver::Advise(board).movesLeft;
        ASSERT_GT(shortest, 0);
        int taps = 0;
        while (!board.IsSorted() && taps < 4 * shortest) {
            const solver::Advice advice = solver::Advise(board);
            const Target target = help::Choose(board, &advice, true);
            ASSERT_EQ(target.kind, Kind::Holder) << "after " << taps << " taps";
            board.Tap(target.holder);
            ++taps;
        }
        EXPECT_TRUE(board.IsSorted());
        EXPECT_EQ(int(board.Drops().size()), shortest);
        EXPECT_EQ(taps, 2 * shortest) << "one tap to lift and one to drop, never a wasted one";
    }
}

}  // namespace
