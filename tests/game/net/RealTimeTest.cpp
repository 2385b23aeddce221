/*
 * Checks RealTime::FromJson, which reads a JSON time record into typed members or returns an empty
 * optional. Members that do not fit are skipped one by one and keep their defaults, while text
 * that is not a single object, or that passes the depth or length limit, is refused whole.
 */
#include "game/net/RealTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RealTimeTest, FillsEveryMemberByNameInAnyOrder) {
    auto r = RealTime::FromJson(R"({"dstActive":true,"dayOfWeek":"Wednesday","timeZone":"UTC",
        "time":"16:35","date":"12/23/2026","dateTime":"2026-12-23T16:35:28.1234567",
        "milliSeconds":123,"seconds":28,"minute":35,"hour":16,"day":23,"month":12,"year":2026})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->year, 2026);
    EXPECT_EQ(r->month, 12);
    EXPECT_EQ(r->day, 23);
    EXPECT_EQ(r->hour, 16);
    EXPECT_EQ(r->minute, 35);
    EXPECT_EQ(r->seconds, 28);
    EXPECT_EQ(r->milliSeconds, 123);
    EXPECT_EQ(r->dateTime, "2026-12-23T16:35:28.1234567");
    EXPECT_EQ(r->date, "12/23/2026");
    EXPECT_EQ(r->time, "16:35");
    EXPECT_EQ(r->timeZone, "UTC");
    EXPECT_EQ(r->dayOfWeek, "Wednesday");
    EXPECT_TRUE(r->dstActive);
}

TEST(RealTimeTest, MissingWrongKindOrUnknownMembersLeaveTheDefaults) {
    // "Year" differs in case, and "2026", 1.5, 7, null and 1 are of the wrong kind, so their
    // members keep the defaults. -5 is a number of the right kind and is kept: the day is not
    // checked against a calendar.
    auto r = RealTime::FromJson(R"({"Year":1,"year":"2026","month":4294967296,"day":-5,
        "hour":1.5,"dateTime":7,"date":null,"dstActive":1,"extra":{"deep":[1,2]}})");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->year, 0) << "names are exact and the kind must match";
    EXPECT_EQ(r->month, 0) << "out of the 32-bit range";
    EXPECT_EQ(r->day, -5);
    EXPECT_EQ(r->hour, 0);
    EXPECT_EQ(r->dateTime, "");
    EXPECT_EQ(r->date, "");
    EXPECT_FALSE(r->dstActive);
    EXPECT_EQ(r->timeZone, "");
}

TEST(RealTimeTest, TextThatIsNotOneObjectGivesNothing) {
    // 1e400 is too large for a double, and it makes the whole text unreadable even as the value of
    // one member.
    for (const char* text :
         {"", "not json", "[1,2]", "\"2026-12-23\"", "{\"year\":", "1e400", "{\"year\":1e400}"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RealTime::FromJson(text).has_value());
    }
}

// A time record is one flat object: a reply that nests deeper than a record ever does, or is
// far longer than one, is refused before it is read whole.
TEST(RealTimeTest, DeepNestingAndLongRepliesGiveNothing) {
    // The outer object counts as one level, so kMaxDepth - 1 arrays inside it reach the limit
    // exactly.
    auto nested = [](int depth) {
        return R"({"dateTime":"2026-12-23T16:35:28","x":)" + std::string(std::size_t(depth), '[') +
               std::string(std::size_t(depth), ']') + "}";
    };
    // The record without padding is 34 characters, so the limit less 34 spaces fills it exactly
    // and the limit less 33 is one byte over.
    const std::string pad(RealTime::kMaxReplyBytes, ' ');
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"nested to the limit", nested(RealTime::kMaxDepth - 1), true},
        {"nested one deeper", nested(RealTime::kMaxDepth), false},
        {"nested a hundred thousand deep", nested(100000), false},
        {"at the length limit",
         R"({"dateTime":"2026-12-23T16:35:28"})" + pad.substr(0, RealTime::kMaxReplyBytes - 34),
         true},
        {"one byte longer",
         R"({"dateTime":"2026-12-23T16:35:28"})" + pad.substr(0, RealTime::kMaxReplyBytes - 33),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RealTime::FromJson(c.text);
        EXPECT_EQ(r.has_value(), c.read);
        if (r) {
            EXPECT_EQ(r->dateTime, "2026-12-23T16:35:28");
        }
    }
}

}  // namespace
