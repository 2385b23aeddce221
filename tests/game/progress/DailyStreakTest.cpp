/*
 * Checks the daily puzzle's streak, first as plain rules over a streak and a day number, then
 * through ResourceManager and the store. A solve on the day after the last one extends the streak,
 * a gap restarts it at one, and a solve on the same or an earlier day counts for nothing. The
 * rules use consecutive day numbers while the store keeps dates as digits such as 20261231, so the
 * stored tests also cover the conversion between the two.
 */
#include "game/progress/DailyStreak.h"

#include <gtest/gtest.h>

#include "game/progress/ResourceManager.h"
#include "game/rules/DailyPuzzle.h"
#include "support/EngineFixture.h"

namespace {

using daily::kNeverSolved;
using daily::Streak;

constexpr int kToday = 20810;  // 2026-12-23

TEST(DailyStreak, SolvesCountByTheDayBefore) {
    // A Streak lists the current run, the last solved day and the best run. The reward is 50 on
    // the first day and grows by 10 a day up to 100: the fourth day pays 50 + 3 * 10 = 80, the
    // sixth 100, and the twenty-first still 100.
    struct Case {
        const char* what;
        Streak before;
        int today;
        Streak after;
        bool counted;
        int reward;
    } cases[] = {
        {"first solve ever", {0, kNeverSolved, 0}, kToday, {1, kToday, 1}, true, 50},
        {"solved yesterday", {3, kToday - 1, 5}, kToday, {4, kToday, 5}, true, 80},
        {"yesterday, a new best", {5, kToday - 1, 5}, kToday, {6, kToday, 6}, true, 100},
        {"reward stops growing", {20, kToday - 1, 20}, kToday, {21, kToday, 21}, true, 100},
        {"missed a day", {7, kToday - 2, 7}, kToday, {1, kToday, 7}, true, 50},
        {"missed a month", {2, kToday - 31, 9}, kToday, {1, kToday, 9}, true, 50},
        {"solved twice a day", {4, kToday, 4}, kToday, {4, kToday, 4}, false, 0},
        {"clock set back a day", {4, kToday, 4}, kToday - 1, {4, kToday, 4}, false, 0},
        {"clock set back a year", {4, kToday, 6}, kToday - 365, {4, kToday, 6}, false, 0},
        {"a damaged negative streak", {-3, kToday - 1, 0}, kToday, {1, kToday, 1}, true, 50},
    };
    for (const Case& c : cases) {
        // A day before the last solved one is treated like a repeat, so setting the clock back
        // neither pays nor breaks the streak. A negative run of -3 restarts at 1 instead of moving
        // on to -2.
        const daily::Solve s = daily::SolveOn(c.before, c.today);
        EXPECT_EQ(s.after, c.after) << c.what;
        EXPECT_EQ(s.counted, c.counted) << c.what;
        EXPECT_EQ(s.reward, c.reward) << c.what;
        // The menu's "SOLVED" line tells the player whether a win today would count.
        EXPECT_EQ(daily::SolvedOn(c.before, c.today), !c.counted) << c.what;
    }
}

TEST(DailyStreak, TheMenuShowsAStreakOnlyWhileItLives) {
    // A streak solved yesterday is still shown, because a win today would extend it; after two
    // days it can no longer grow and shows as 0.
    struct Case {
        Streak streak;
        int today, shown;
    } cases[] = {
        {{0, kNeverSolved, 0}, kToday, 0}, {{3, kToday, 3}, kToday, 3},
        {{3, kToday - 1, 3}, kToday, 3},   {{3, kToday - 2, 3}, kToday, 0},
        {{3, kToday + 5, 3}, kToday, 3},  // the clock set back: the streak is not lost
    };
    for (const Case& c : cases)
        EXPECT_EQ(daily::ShownStreak(c.streak, c.today), c.shown) << c.streak.lastSolved;
}

class DailyRecordTest : public EngineTest {};

// Through the store, across the turn of a month and a year: the streak, the date and the coins
// change together, and a second win of the day pays nothing.
TEST_F(DailyRecordTest, AWinStoresTheStreakWithItsCoins) {
    ResourceManager::SetCoins(100);
    const int dec31 = daily::DayNumber({2026, 12, 31});
    EXPECT_EQ(ResourceManager::RecordDailyWin(dec31).reward, 50);
    // The next day is stored as 20270101, far from 20261231 + 1, so treating the stored digits as
    // a day count would break the streak at the turn of the year.
    EXPECT_EQ(App().Store().GetInt("DailyLastSolved", 0), 20261231);
    EXPECT_EQ(ResourceManager::RecordDailyWin(dec31 + 1).reward, 60);
    EXPECT_EQ(ResourceManager::RecordDailyWin(dec31 + 1).reward, 0);
    EXPECT_EQ(App().Store().GetInt("DailyStreak", 0), 2);
    EXPECT_EQ(App().Store().GetInt("DailyLastSolved", 0), 20270101);
    EXPECT_EQ(App().Store().GetInt("DailyBestStreak", 0), 2);
    // 100 + 50 + 60, with nothing for the repeated win.
    EXPECT_EQ(ResourceManager::Coins(), 210);
    EXPECT_EQ(ResourceManager::DailyStreak(), (Streak{2, dec31 + 1, 2}));
    // A missed day: the streak starts again, the best stays.
    ResourceManager::RecordDailyWin(dec31 + 3);
    EXPECT_EQ(ResourceManager::DailyStreak(), (Streak{1, dec31 + 3, 2}));
    // Daily wins leave the progress through the ordinary levels alone.
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 0);
}

TEST_F(DailyRecordTest, AStoredDateThatNamesNoDayStartsTheStreakAgain) {
    // Month 13, 30 February, a negative number and one too short to hold a date. They read as
    // never solved, so the stored run of 9 is not continued and the next win counts as 1.
    for (int stored : {20261341, 20260230, -5, 7}) {
        // Both values are written again in each pass, because the win at the end of the previous
        // pass stored a valid streak.
        App().Store().SetInt("DailyStreak", 9);
        App().Store().SetInt("DailyLastSolved", stored);
        EXPECT_EQ(ResourceManager::DailyStreak().lastSolved, kNeverSolved) << stored;
        EXPECT_EQ(ResourceManager::RecordDailyWin(kToday).after.current, 1) << stored;
    }
}

}  // namespace
