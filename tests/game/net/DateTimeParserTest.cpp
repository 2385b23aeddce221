#include "game/net/DateTimeParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono;

DateTime Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int us = 0) {
    return DateTime(sys_days(year(y) / month(mo) / day(d))) + hours(h) + minutes(mi) + seconds(s) +
           microseconds(us);
}

TEST(DateTimeParserTest, AcceptsTheIsoCultureAndWebForms) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    const Case cases[] = {
        // What the time service sends: seven fraction digits, no offset (read as UTC).
        {"2026-12-23T16:35:28.1234567", Utc(2026, 12, 23, 16, 35, 28, 123456)},
        {"2026-12-23T16:35:28", Utc(2026, 12, 23, 16, 35, 28)},
        {"2026-12-23T16:35", Utc(2026, 12, 23, 16, 35)},
        {"2026-12-23 16:35:28.5", Utc(2026, 12, 23, 16, 35, 28, 500000)},
        {"2026-12-23", Utc(2026, 12, 23)},
        {"2026-12-23T16:35:28Z", Utc(2026, 12, 23, 16, 35, 28)},
        // Offsets move the time to UTC, across the day and the year.
        {"2026-12-23T16:35:28+01:00", Utc(2026, 12, 23, 15, 35, 28)},
        {"2026-12-31T23:30:00-0130", Utc(2027, 1, 1, 1, 0)},
        {"2027-01-01T00:10:00+02", Utc(2026, 12, 31, 22, 10)},
        {"  2024-02-29T12:00:00  ", Utc(2024, 2, 29, 12)},
        // The culture form, 12- and 24-hour.
        {"12/23/2026 4:35:28 PM", Utc(2026, 12, 23, 16, 35, 28)},
        {"12/23/2026 12:05 AM", Utc(2026, 12, 23, 0, 5)},
        {"12/23/2026 12:05 pm", Utc(2026, 12, 23, 12, 5)},
        {"1/2/2026 16:35", Utc(2026, 1, 2, 16, 35)},
        {"1/2/2026", Utc(2026, 1, 2)},
        // The web's date form.
        {"Wed, 23 Dec 2026 16:35:28 GMT", Utc(2026, 12, 23, 16, 35, 28)},
        {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"0001-01-01T00:00:00", Utc(1, 1, 1)},
        {"9999-12-31T23:59:59.9999999", Utc(9999, 12, 31, 23, 59, 59, 999999)},
        // An offset that keeps the time inside years 1 to 9999.
        {"0001-01-01T01:00:00+01:00", Utc(1, 1, 1)},
        {"9999-12-31T09:59:59-14:00", Utc(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = DateTimeParser::Parse(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(DateTimeParserTest, RefusesWhatIsNotADateAndTime) {
    const char* cases[] = {
        "",
        "   ",
        "now",
        "2026-02-29T00:00:00",  // not a leap year
        "2026-13-01",
        "2026-12-32",
        "2026-00-10",
        "2026-12-23T24:00:00",
        "2026-12-23T23:60:00",
        "2026-12-23T23:59:60",
        "2026-12-23T16:35:28+15:00",
        "2026-12-23T16:35:28 extra",
        "2026-12-23T16:35:28.",
        "2026-12-23T",
        "26-12-23",
        "0000-01-01",
        "12/23/2026 13:00 PM",
        "12/23/2026 0:30 AM",
        "23/12/2026",                     // day first is not this culture's order
        "Thu, 23 Dec 2026 16:35:28 GMT",  // the 23rd is a Wednesday
        "Wed, 23 Foo 2026 16:35:28 GMT",
        "Wed, 23 Dec 2026 16:35:28 CET",
        "2026-12-23\n16:35",
        // Inside the years as written, outside them once the offset moves the time to UTC.
        "0001-01-01T00:00:00+01:00",
        "0001-01-01T00:59:59.999+01:00",
        "9999-12-31T23:59:59-14:00",
        "9999-12-31T10:00:00-14:00",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTimeParser::Parse(text).has_value());
    }
}

}  // namespace
