/*
 * Checks the conversion between a clock time point and local calendar fields in both directions.
 * From splits a moment into fields, and To rebuilds it or returns an empty optional when the
 * fields name no moment the clock can hold.
 */
#include "engine/core/LocalTime.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalTimeTest, LocalFieldsRoundTripToTheWholeSecond) {
    using namespace std::chrono;
    // The fields hold whole seconds, so the 999 ms must be dropped on the way back: the result is
    // 1798000000, not the next second.
    const auto t = system_clock::from_time_t(1798000000) + milliseconds(999);
    const eng::LocalDateTime l = eng::LocalTime::From(t);
    auto back = eng::LocalTime::To(l);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, system_clock::from_time_t(1798000000));
}

TEST(LocalTimeTest, DatesThatNameNoRealMomentAreRefused) {
    struct Case {
        eng::LocalDateTime l;
        const char* why;
    };
    for (Case c :
         {Case{{2026, 2, 31, 10, 0, 0}, "31 February"}, Case{{2026, 13, 1, 0, 0, 0}, "month 13"},
          Case{{2026, 0, 1, 0, 0, 0}, "month 0"}, Case{{2026, 1, 1, 24, 0, 0}, "hour 24"},
          Case{{2026, 1, 1, -1, 0, 0}, "hour -1"}, Case{{2026, 1, 1, 0, 60, 0}, "minute 60"},
          Case{{2026, 1, 1, 0, 0, -1}, "second -1"},
          Case{{2263, 1, 1, 0, 0, 0}, "past the clock's end"},
          Case{{2262, 12, 31, 0, 0, 0}, "after the clock's end in April 2262"},
          Case{{99999, 1, 1, 0, 0, 0}, "year 99999"}, Case{{1899, 12, 31, 0, 0, 0}, "1899"}}) {
        EXPECT_FALSE(eng::LocalTime::To(c.l).has_value()) << c.why;
    }
    EXPECT_TRUE(eng::LocalTime::To({2028, 2, 29, 23, 59, 59}).has_value()) << "a leap day is real";
    // The last full year before the clock's end in April 2262, so the range check must not cut in
    // early.
    EXPECT_TRUE(eng::LocalTime::To({2261, 12, 31, 23, 59, 59}).has_value()) << "the clock holds it";
}

}  // namespace
