/*
 * Checks how typed preferences turn into stored values and back: flags kept as integers or as
 * text, defaults, per-item key names, dates and counters. A test either plants a raw value in the
 * running app's store and reads it through PrefManager, or writes through PrefManager and looks at
 * the raw value, so both the stored form and the conversion are held fixed. Dates are stored as
 * text in local time, so the tests that expect a certain text or read one without an offset set
 * the time zone first.
 */
#include "game/progress/PrefManager.h"

#include "engine/store/SettingsStore.h"
#include "game/progress/GameManagerCounters.h"
#include "support/EngineFixture.h"
#include "support/TimeZone.h"

namespace {

class PrefManagerTest : public EngineTest {
protected:
    // The raw store underneath PrefManager, for planting values it would not write itself and for
    // seeing what it wrote.
    eng::SettingsStore& Store() { return App().Store(); }
};

TEST_F(PrefManagerTest, YesOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool def;
        bool expected;
    };
    // Apart from the first case, the default is the opposite of the expected answer. A stored 2 or
    // -1 must read as false even with a default of true, so an odd number is neither "non-zero
    // means yes" nor treated as missing.
    for (Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, true, false},
                   Case{-1, true, false}}) {
        Store().SetInt("IsSoundEnable", c.stored);
        EXPECT_EQ(PrefManager::GetBool("IsSoundEnable", c.def), c.expected) << c.stored;
    }
    PrefManager::SetBool("IsSoundEnable", false);
    // The fallback 9 is neither 0 nor 1, so a write that never reached the store would fail here
    // instead of passing by chance.
    EXPECT_EQ(Store().GetInt("IsSoundEnable", 9), 0);
    PrefManager::SetBool("IsSoundEnable", true);
    EXPECT_EQ(Store().GetInt("IsSoundEnable", 9), 1);
}

TEST_F(PrefManagerTest, NewInstallationReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(PrefManager::Get(keys::Coins), 5);
    EXPECT_EQ(PrefManager::Get(keys::GameHeart), 5);
    EXPECT_EQ(PrefManager::Get(keys::GameUndo), 2);
    EXPECT_EQ(PrefManager::Get(keys::BackgroundID), 0);
    EXPECT_EQ(PrefManager::Get(keys::ContainerID), 0);
    EXPECT_EQ(PrefManager::Get(keys::AllLevelComplete), 0);
    EXPECT_TRUE(PrefManager::Get(keys::IsSoundEnable));
    EXPECT_FALSE(PrefManager::Get(keys::IsVibrationEnable));
    EXPECT_TRUE(PrefManager::Get(keys::IsFirstTime));
    EXPECT_FALSE(PrefManager::Get(keys::RateUsClicked));
    EXPECT_EQ(PrefManager::Get(keys::RatingNextMinCount), 5);
    // A date has no default: a missing one is an empty optional, which the caller must check
    // before use.
    EXPECT_FALSE(PrefManager::GetDateTime(keys::CurrentDayTime.name).has_value());
    EXPECT_EQ(Korvane::GameManagerCounters::RewardedCount(), 0);
    EXPECT_EQ(Korvane::GameManagerCounters::LTV_Revenue(), 0.f);
    EXPECT_EQ(Korvane::GameManagerCounters::TOTAL_GAME_COUNT(), 0);
    // Has to come after all the reads above, because it counts what they may have left behind.
    EXPECT_EQ(Store().Count(), 0u) << "reads must never write defaults";
}

TEST_F(PrefManagerTest, FlagTextIsTrueOnlyForExactlyTrue) {
    // Neither case nor spaces are forgiven: "True" and "true " with its trailing space both read
    // as false. The integer form "1" does not count for a flag that is kept as text.
    for (const char* text : {"True", "TRUE", "1", "yes", "true "}) {
        Store().SetString("RateUsClicked", text);
        EXPECT_FALSE(PrefManager::Get(keys::RateUsClicked)) << text;
    }
    Store().SetString("RateUsClicked", "true");
    EXPECT_TRUE(PrefManager::Get(keys::RateUsClicked));
}

TEST_F(PrefManagerTest, PerItemKeysArePlainConcatenation) {
    // One underscore joins the two parts and nothing is escaped, so the space in "Tube 2" stays in
    // the key. Another way of joining would no longer find values saved under these names.
    EXPECT_EQ(PrefManager::Name(keys::Unlocked, "BG_3"), "Unlocked_BG_3");
    EXPECT_EQ(PrefManager::Name(keys::Count, "Tube 2"), "Count_Tube 2");
}

TEST_F(PrefManagerTest, DatesRoundTripToTheWholeSecond) {
    using namespace std::chrono;
    // The extra 750 ms must vanish without rounding up: the moment read back is 1798000000
    // exactly, not one second later.
    auto t = system_clock::from_time_t(1798000000) + milliseconds(750);
    PrefManager::SetDateTime("Current_DayTime", t);
    auto back = PrefManager::GetDateTime("Current_DayTime");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, system_clock::from_time_t(1798000000)) << "fractions of a second are dropped";
}

/// A moment given as a UTC date and time.
PrefManager::DateTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    using namespace std::chrono;
    // Adds the time of day to a count of UTC days, so the local zone a test has set cannot shift
    // the result.
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

// Berlin repeats 02:00-03:00 when summer time ends (25 October 2026) and skips it when it
// begins (29 March 2026): each pass of the repeated hour must come back as itself.
TEST_F(PrefManagerTest, DatesAroundSummerTimeRoundTripExactly) {
    // Must stand before the first write, since the local time and the offset in the text both come
    // from the zone in force.
    ScopedTimeZone berlin("Europe/Berlin");
    struct Case {
        PrefManager::DateTime t;
        const char* text;
    };
    // 00:30 UTC and 01:30 UTC both show 02:30 on a Berlin clock, so only +0200 or +0100 tells them
    // apart. In spring, one second after 01:59:59 the clock shows 03:00:00, and the last case
    // carries the local date into the next year.
    const Case cases[] = {
        {Utc(2026, 10, 25, 0, 30, 0), "10/25/2026 02:30:00 +0200"},  // first pass, summer time
        {Utc(2026, 10, 25, 1, 30, 0), "10/25/2026 02:30:00 +0100"},  // second pass
        {Utc(2026, 10, 25, 0, 59, 59), "10/25/2026 02:59:59 +0200"},
        {Utc(2026, 10, 25, 1, 0, 0), "10/25/2026 02:00:00 +0100"},
        {Utc(2026, 3, 29, 0, 59, 59), "03/29/2026 01:59:59 +0100"},  // before the skipped hour
        {Utc(2026, 3, 29, 1, 0, 0), "03/29/2026 03:00:00 +0200"},
        {Utc(2026, 12, 31, 23, 0, 0), "01/01/2027 00:00:00 +0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrefManager::SetDateTime("Current_DayTime", c.t);
        EXPECT_EQ(Store().GetString("Current_DayTime", ""), c.text);
        EXPECT_EQ(PrefManager::GetDateTime("Current_DayTime"), c.t);
    }
}

TEST_F(PrefManagerTest, DatesWrittenElsewhereOrWithoutAnOffsetReadBack) {
    ScopedTimeZone berlin("Europe/Berlin");
    // The offset is subtracted to get UTC: 20:30 at -0500 is 01:30 on the next day, and 07:00 at
    // +0530 is 01:30 on the same day. Without an offset the Berlin rules of that date apply, so
    // 14:00 in July is 12:00 UTC but 09:00 in January is 08:00 UTC.
    struct Case {
        const char* text;
        PrefManager::DateTime t;
    } cases[] = {
        // A device that moved zones reads the moment it wrote.
        {"10/24/2026 20:30:00 -0500", Utc(2026, 10, 25, 1, 30, 0)},
        {"10/25/2026 07:00:00 +0530", Utc(2026, 10, 25, 1, 30, 0)},
        // Texts of older runs, which had no offset, read as local time.
        {"07/01/2026 14:00:00", Utc(2026, 7, 1, 12, 0, 0)},
        {"01/15/2026 09:00:00", Utc(2026, 1, 15, 8, 0, 0)},
    };
    for (const Case& c : cases) {
        // Planted directly, because SetDateTime would write the text with an offset of the current
        // zone.
        Store().SetString("Current_DayTime", c.text);
        EXPECT_EQ(PrefManager::GetDateTime("Current_DayTime"), c.t) << c.text;
    }
}

TEST_F(PrefManagerTest, UnreadableDateReadsAsAbsentWithAWarning) {
    // The later texts each break one part of the offset: hours too large, minutes above 59, too
    // few digits, no space before it, a letter, no sign. The last has a good offset, which must
    // not rescue an impossible date.
    const std::vector<const char*> texts = {
        "",
        "23.12.2026 08:13:34",
        "12/23/2026",
        "12/23/2026 08:13:34 extra",
        "garbage",
        "01/01/2024 -1:00:00",  // no negative hours
        "02/31/2026 10:00:00",  // no 31 February, even if the C library would roll it over
        "13/01/2026 10:00:00",
        "12/23/2026 24:00:00",
        "12/23/2026 08:13:34 +2500",  // no such offset
        "12/23/2026 08:13:34 +0160",
        "12/23/2026 08:13:34 +01",
        "12/23/2026 08:13:34+0100",
        "12/23/2026 08:13:34 +01a0",
        "12/23/2026 08:13:34 0100",
        "02/31/2026 10:00:00 +0100",
    };
    for (const char* text : texts) {
        Store().SetString("Current_DayTime", text);
        EXPECT_FALSE(PrefManager::GetDateTime("Current_DayTime").has_value()) << text;
    }
    // Each text must warn once, even though the key stays the same: 16 texts, 16 warnings.
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "Current_DayTime"), int(texts.size()));
}

TEST_F(PrefManagerTest, CountersPersistAcrossTheirAccessors) {
    // 0.125 is a power of two and exact as a float, so comparing for equality is sound.
    Korvane::GameManagerCounters::SetLTV_Revenue(0.125f);
    Korvane::GameManagerCounters::SetGamePlayTime(61);
    EXPECT_EQ(Store().GetFloat("LTV_Revenue", 0), 0.125f);
    EXPECT_EQ(Store().GetInt("GamePlayTime", 0), 61);
}

}  // namespace
