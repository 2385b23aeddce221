/*
 * Tests the rules of play on plain columns of colour ids, without a scene or a solver search.
 * CanMove is asked about single moves, IsSorted about finished and unfinished boards, and
 * ReplayWins about short lists of moves from a starting level. In a column the last id is the top
 * ball, and a move is written as source holder, then target holder, both counted from zero.
 */
#include "game/rules/MoveRule.h"

#include <gtest/gtest.h>

namespace {

std::vector<LevelColumn> Columns(std::vector<std::vector<int>> columns) {
    std::vector<LevelColumn> out;
    for (auto& c : columns) out.push_back(LevelColumn{std::move(c)});
    return out;
}

struct MoveCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    solver::Move move;
    bool allowed;
};

class MoveRuleCase : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRuleCase, AllowsOnlyTopBallOntoEmptyOrOwnColourWithRoom) {
    const MoveCase& c = GetParam();
    // The 4 is the holder capacity, which is why a column of four 1s refuses another 1 in
    // OntoFullOwnColour.
    EXPECT_EQ(solver::CanMove(Columns(c.columns), c.move, 4), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRuleCase,
    ::testing::Values(MoveCase{"OntoEmpty", {{0, 1}, {}}, {0, 1}, true},
                      MoveCase{"OntoOwnColour", {{0, 1}, {1}}, {0, 1}, true},
                      MoveCase{"OntoOtherColour", {{0, 1}, {0}}, {0, 1}, false},
                      MoveCase{"OntoFullOwnColour", {{1}, {1, 1, 1, 1}}, {0, 1}, false},
                      MoveCase{"OnlyTheTopBallCounts", {{1, 0}, {1}}, {0, 1}, false},
                      MoveCase{"FromEmpty", {{}, {1}}, {0, 1}, false},
                      MoveCase{"ToItself", {{1}, {}}, {0, 0}, false},
                      MoveCase{"OutsideTheBoard", {{1}, {}}, {0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SortedCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    bool sorted;
};

class CompletionCase : public ::testing::TestWithParam<SortedCase> {};

// A holder need not be full: two 1s alone in their holder count as sorted, while a fifth 1 in a
// second holder does not.
TEST_P(CompletionCase, NeedsUniformHoldersAndOneHolderPerColour) {
    EXPECT_EQ(solver::IsSorted(Columns(GetParam().columns)), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionCase,
    ::testing::Values(SortedCase{"PartlyFilledColourCounts", {{1, 1}, {2, 2, 2, 2}, {}}, true},
                      SortedCase{"ColourInTwoHolders", {{1, 1, 1, 1}, {1}}, false},
                      SortedCase{"MixedHolder", {{1, 2}, {}}, false},
                      SortedCase{"AllEmpty", {{}, {}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveRule, ReplayStopsAtTheFirstForbiddenMove) {
    Level level;
    // Moving the top 1 of holder 0 onto holder 1 leaves {0}, {1, 1}, {} and wins. Moving it to the
    // empty holder 2 leaves colour 1 in two holders, so that replay ends unsorted.
    level.map = Columns({{0, 1}, {1}, {}});
    EXPECT_TRUE(solver::ReplayWins(level, {{0, 1}}, 4));
    EXPECT_FALSE(solver::ReplayWins(level, {{0, 2}}, 4));          // legal but not sorted
    EXPECT_FALSE(solver::ReplayWins(level, {{1, 0}, {0, 1}}, 4));  // first move is forbidden
}

}  // namespace
