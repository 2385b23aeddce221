#include "game/rules/MoveStars.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveStars, GradesAWinAgainstTheShortestWay) {
    struct Case {
        int moves, shortest, stars;
    } cases[] = {
        // margin 2 for shortest ways under ten moves
        {5, 5, 3},
        {7, 5, 3},
        {8, 5, 2},
        {11, 5, 2},
        {12, 5, 1},
        {40, 5, 1},
        // margin 4 at twenty: three stars up to 24, two up to 32
        {20, 20, 3},
        {24, 20, 3},
        {25, 20, 2},
        {32, 20, 2},
        {33, 20, 1},
        // a board already sorted, and a shortest way the search has not given
        {0, 0, 3},
        {2, 0, 3},
        {3, 0, 2},
        {7, 0, 1},
        {100, -1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveStars(c.moves, c.shortest), c.stars)
            << c.moves << " moves, shortest " << c.shortest;
}

// The goals the move counter shows are the grade's own edges: the last move count of each
// grade, for every shortest length the levels have.
TEST(MoveStars, TheShownGoalsAreTheLastMoveCountsOfEachGrade) {
    EXPECT_EQ(MovesForStars(3, 20), 24);
    EXPECT_EQ(MovesForStars(2, 20), 32);
    EXPECT_EQ(MovesForStars(3, -1), -1) << "no goal before the shortest way is known";
    EXPECT_EQ(MovesForStars(1, 20), -1);
    for (int shortest = 0; shortest <= 120; ++shortest) {
        SCOPED_TRACE(shortest);
        const int three = MovesForStars(3, shortest), two = MovesForStars(2, shortest);
        EXPECT_EQ(MoveStars(three, shortest), 3);
        EXPECT_EQ(MoveStars(three + 1, shortest), 2);
        EXPECT_EQ(MoveStars(two, shortest), 2);
        EXPECT_EQ(MoveStars(two + 1, shortest), 1);
    }
}

}  // namespace
