/*
 * Checks the two rules that give back one heart per five minutes, up to five, as functions of the
 * heart count, the reference time and the current time. CatchUp pays for a whole absence at once,
 * while Tick gives at most one heart per call. Both tables of cases go through the same check,
 * which also covers whether the reference restarts.
 */
#include "game/progress/HeartRefill.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono_literals;
using HeartRefill::Result;
using HeartRefill::TimePoint;

// Any fixed moment; the rule only looks at differences.
const TimePoint kReference = TimePoint{} + std::chrono::hours(24 * 365 * 50);

struct RefillCase {
    // Also used as the test's name, so it must be unique within its table and made of letters and
    // digits.
    const char* name;
    int hearts;
    std::chrono::seconds since;  // now minus the reference
    int heartsAfter;
    // Kept apart from the heart count because the two can differ: catching up with five hearts
    // leaves the count at 5 but still restarts the reference.
    bool refilled;  // the reference restarts at now
    friend void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }
};

// After a refill the reference must be exactly now, not the old one plus five minutes. From 0
// hearts, 9:59 gives one heart and the remaining 4:59 is lost.
void ExpectRule(Result (*rule)(int, TimePoint, TimePoint), const RefillCase& c) {
    const TimePoint now = kReference + c.since;
    const Result r = rule(c.hearts, kReference, now);
    EXPECT_EQ(r.hearts, c.heartsAfter);
    EXPECT_EQ(r.refilled, c.refilled);
    EXPECT_EQ(r.reference, c.refilled ? now : kReference);
}

class CatchUpCase : public ::testing::TestWithParam<RefillCase> {};

TEST_P(CatchUpCase, GivesTheHeartsOwedForTheTimeAway) {
    ExpectRule(&HeartRefill::CatchUp, GetParam());
}

// Whole intervals count: 24:59 holds four, and 15 minutes on top of three hearts would make six
// but stops at five. A clock set back changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatchUpCase,
    ::testing::Values(RefillCase{"BackAtOnce", 2, 0s, 2, false},
                      RefillCase{"JustUnderFiveMinutes", 2, 4min + 59s, 2, false},
                      RefillCase{"FiveMinutes", 2, 5min, 3, true},
                      RefillCase{"MinutesBeyondTheLastFiveAreDropped", 0, 9min + 59s, 1, true},
                      RefillCase{"OneHeartPerFiveMinutes", 0, 24min + 59s, 4, true},
                      RefillCase{"NeverAboveTheMaximum", 3, 15min, 5, true},
                      RefillCase{"FullAfterTwentyFiveMinutes", 0, 25min, 5, true},
                      RefillCase{"FullAfterDays", 1, 72h, 5, true},
                      RefillCase{"FullHeartsStillRestartTheCount", 5, 10min, 5, true},
                      RefillCase{"ClockSetBackGivesNothing", 1, -30min, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TickCase : public ::testing::TestWithParam<RefillCase> {};

TEST_P(TickCase, GivesOneHeartOnceFiveMinutesHavePassed) {
    ExpectRule(&HeartRefill::Tick, GetParam());
}

// Unlike catching up, 40 minutes give a single heart here, and full hearts leave the reference
// where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickCase,
    ::testing::Values(RefillCase{"CountingDown", 2, 4min + 59s, 2, false},
                      RefillCase{"FiveMinutes", 2, 5min, 3, true},
                      RefillCase{"OneHeartAfterALongPause", 1, 40min, 2, true},
                      RefillCase{"FullHeartsWaitForNothing", 5, 10min, 5, false},
                      RefillCase{"ClockSetBackGivesNothing", 0, -10min, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
