// The share line for a table of results: what was played, the moves, the best and the stars,
// then where to play the board, and never a move of the solution.
#include "game/rules/ShareLine.h"

#include <gtest/gtest.h>

#include "game/rules/DailyPuzzle.h"

namespace {

TEST(ShareLine, ATableOfResults) {
    const struct {
        share::Result result;
        std::string linkBase, line;
    } cases[] = {
        {{"daily Mon 4 Jan", 23, 21, 3, "ABC7"},
         "https://play.tubesort.test/",
         "Tube Sort daily Mon 4 Jan: 23 moves, best 21 \u2605\u2605\u2605 "
         "https://play.tubesort.test/#b=ABC7"},
        {{"level 57", 40, 30, 1, "XYZ9"},
         "",
         "Tube Sort level 57: 40 moves, best 30 \u2605\u2606\u2606 - board code XYZ9"},
        {{"board", 1, -1, 0, ""}, "", "Tube Sort board: 1 move \u2606\u2606\u2606"},
        {{"board", 9, 9, 7, ""}, "", "Tube Sort board: 9 moves, best 9 \u2605\u2605\u2605"},
    };
    for (const auto& c : cases) EXPECT_EQ(share::Line(c.result, c.linkBase), c.line);
}

TEST(ShareLine, TheDailyIsNamedByItsDate) {
    EXPECT_EQ(share::DailyName(daily::DayNumber({2027, 1, 4})), "daily Mon 4 Jan");
    EXPECT_EQ(share::DailyName(daily::DayNumber({2028, 2, 29})), "daily Tue 29 Feb");
    EXPECT_EQ(share::DailyName(daily::DayNumber({2027, 12, 31})), "daily Fri 31 Dec");
}

}  // namespace
