#include "game/rules/DailyPuzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/Deal.h"
#include "game/rules/MoveRule.h"
#include "game/rules/Solver.h"

namespace {

using daily::Date;

std::string Text(const Level& level) {
    std::ostringstream out;
    for (const LevelColumn& column : level.map) {
        for (int id : column) out << id << ',';
        out << ';';
    }
    return out.str();
}

TEST(DailyCalendar, DayNumbersWeekdaysAndRealDates) {
    struct Case {
        Date date;
        int day, weekday;  // weekday 0 = Monday
    } cases[] = {
        {{1970, 1, 1}, 0, 3},     {{1969, 12, 31}, -1, 2},    {{2000, 2, 29}, 11016, 1},
        {{2000, 3, 1}, 11017, 2}, {{2026, 12, 23}, 20810, 2}, {{2027, 1, 1}, 20819, 4},
        {{2100, 3, 1}, 47541, 0}, {{1900, 1, 1}, -25567, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daily::DayNumber(c.date), c.day) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(daily::FromDayNumber(c.day), c.date) << c.day;
        EXPECT_EQ(daily::Weekday(c.day), c.weekday) << c.day;
    }
    // Every day of four centuries and back, consecutive, each a real date.
    for (int day = -30000; day < 120000; ++day) {
        const Date date = daily::FromDayNumber(day);
        ASSERT_TRUE(daily::IsValid(date)) << day;
        ASSERT_EQ(daily::DayNumber(date), day) << date.year << "-" << date.month << "-" << date.day;
    }
    for (Date bad : {Date{2023, 2, 29}, Date{2026, 4, 31}, Date{2026, 13, 1}, Date{2026, 0, 5},
                     Date{2100, 2, 29}, Date{2026, 6, 0}})
        EXPECT_FALSE(daily::IsValid(bad)) << bad.year << "-" << bad.month << "-" << bad.day;
    EXPECT_TRUE(daily::IsValid({2024, 2, 29}));
}

TEST(DailyPuzzle, GrowsThroughTheWeek) {
    const daily::Size sizes[] = {{5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}, {11, 2}};
    for (int weekday = 0; weekday < 7; ++weekday)
        EXPECT_EQ(daily::SizeOn(weekday), sizes[weekday]) << weekday;
}

// Pinned boards: a change to the date's seed, the deal or the proof would hand players of the
// same date different boards across versions (or across devices, if it came from the platform).
TEST(DailyPuzzle, TheSameDateDealsTheSameBoard) {
    struct Case {
        Date date;
        int candidate;
        const char* board;
    } cases[] = {
        {{2026, 12, 21}, 0, "7,8,2,13,;7,7,2,2,;1,8,13,7,;1,13,1,8,;2,8,1,13,;;;"},  // Monday
        {{2026, 12, 27},
         0,  // Sunday
         "2,8,12,4,;13,9,10,2,;11,8,10,6,;1,12,4,8,;4,9,12,8,;6,6,9,2,;11,5,12,5,;10,13,1,5,;"
         "6,5,10,13,;1,1,11,9,;2,13,4,11,;;;"},
    };
    for (const Case& c : cases) {
        const int day = daily::DayNumber(c.date);
        const auto first = daily::Make(day);
        const auto again = daily::Make(day);
        ASSERT_TRUE(first && again);
        EXPECT_EQ(first->level, again->level);
        EXPECT_EQ(first->day, day);
        EXPECT_EQ(first->candidate, c.candidate);
        EXPECT_EQ(Text(first->level), c.board);
    }
}

// A year of dates, a quarter per run: each deals a fair board of its weekday's size that the
// solver proves and whose solution replays to a win under the move rule.
class DailyYear : public testing::TestWithParam<int> {};

TEST_P(DailyYear, EveryDateIsSolvable) {
    const int first = daily::DayNumber({2027, 1, 1}) + GetParam() * 92;
    const int last = std::min(first + 92, daily::DayNumber({2028, 1, 1}));
    for (int day = first; day < last; ++day) {
        const auto puzzle = daily::Make(day);
        ASSERT_TRUE(puzzle) << "no puzzle on day " << day;
        const daily::Size size = daily::SizeOn(daily::Weekday(day));
        EXPECT_EQ(int(puzzle->level.map.size()), size.colours + size.empties) << day;
        EXPECT_TRUE(deal::IsFairDeal(puzzle->level)) << day;
        const solver::SolveResult proof = solver::Solve(puzzle->level);
        ASSERT_TRUE(proof.solvable()) << day;
        EXPECT_TRUE(solver::ReplayWins(puzzle->level, proof.moves, kHolderCapacity)) << day;
        EXPECT_EQ(int(proof.moves.size()), puzzle->shortest) << day;
        EXPECT_GT(puzzle->shortest, 0) << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, DailyYear, testing::Range(0, 4));

// Different dates, different boards: no two days of two years share one (the deal alone is
// compared, without the proof, which the test above does).
TEST(DailyPuzzle, NoTwoDatesShareABoard) {
    const int first = daily::DayNumber({2027, 1, 1});
    std::set<std::string> boards;
    for (int day = first; day < first + 730; ++day) {
        const daily::Size size = daily::SizeOn(daily::Weekday(day));
        const Level dealt = daily::Deal(daily::CandidateSeed(day, 0), size);
        EXPECT_TRUE(boards.insert(Text(dealt)).second) << "day " << day << " repeats";
    }
}

// A seed whose board is not proven within the budget gives way to the next seed of the date,
// and the puzzle then is that seed's board.
TEST(DailyPuzzle, AnUnprovenSeedGivesWayToTheNextOfTheDate) {
    constexpr std::size_t kSmall = 3000;
    int passedOver = 0;
    const int first = daily::DayNumber({2027, 3, 1});
    for (int day = first; day < first + 28; ++day) {
        const auto puzzle = daily::Make(day, {}, kSmall);
        if (!puzzle) continue;  // no seed of the date within so small a budget
        const daily::Size size = daily::SizeOn(daily::Weekday(day));
        EXPECT_EQ(puzzle->level, daily::Deal(daily::CandidateSeed(day, puzzle->candidate), size));
        for (int earlier = 0; earlier < puzzle->candidate; ++earlier) {
            const Level level = daily::Deal(daily::CandidateSeed(day, earlier), size);
            EXPECT_FALSE(deal::IsFairDeal(level) &&
                         solver::Solve(level, kHolderCapacity, {.maxStates = kSmall}).solvable())
                << "day " << day << " passed over seed " << earlier;
            ++passedOver;
        }
    }
    EXPECT_GT(passedOver, 0) << "no date needed a second seed; the budget is too large to tell";
}

TEST(DailyPuzzle, AStoppedSearchGivesNoPuzzle) {
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(daily::Make(daily::DayNumber({2026, 12, 27}), stop.get_token()));
}

}  // namespace
