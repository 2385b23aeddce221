#include <chrono>

#include <filesystem>

#include "engine/store/SettingsStore.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "support/DataFolder.h"
#include "support/SharedUIFixture.h"
#include "support/TimeZone.h"

namespace {

using namespace std::chrono_literals;
using Clock = eng::WallClock;
using Span = Clock::TimePoint::duration;

class HeartRefillTest : public SharedUITest {
protected:
    /// The state a previous run left: hearts and the stored reference, `away` ago.
    static void ClosedAgo(int hearts, Span away) {
        ResourceManager::SetHeart(hearts);
        PrefManager::SetDateTime(keys::CurrentDayTime.name, Clock::Now() - away);
    }
    std::string HeartTime() { return TextOf(Bar().heartTime); }
};

TEST_F(HeartRefillTest, NewInstallationShowsFullHeartsAndStartingCoins) {
    Bar().Show(true, false);
    EXPECT_EQ(TextOf(Bar().heartCount), "5");
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_EQ(TextOf(Bar().coinCount), "5");
    EXPECT_FALSE(Bar().updateHeartTime);
}

TEST_F(HeartRefillTest, StartUpCatchUpForTheTimeAway) {
    struct Case {
        const char* what;
        int hearts;
        Span away;
        int expected;
        bool restarted;         // the reference became the moment of start-up
        const char* countdown;  // the label one frame after start-up
        const char* log;        // minutes, hours and days away
    };
    const Case cases[] = {
        {"4 minutes", 3, 4min, 3, false, "00 : 59", "Time :4:0:0"},
        {"12 minutes, 2 leftover minutes lost", 2, 12min, 4, true, "04 : 59", "Time :12:0:0"},
        {"24 minutes from one heart", 1, 24min, 5, true, "FULL", "Time :24:0:0"},
        {"25 minutes", 0, 25min, 5, true, "FULL", "Time :25:0:0"},
        {"one day and 3 minutes", 0, 24h + 3min, 5, true, "FULL", "Time :3:0:1"},
        {"clock set back half an hour", 2, -30min, 2, false, "04 : 59", "Time :-30:0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDownApp();
        BootApp();
        BuildSharedUI();
        ClosedAgo(c.hearts, c.away);
        const auto stored = Clock::Now() - c.away;
        const int logged = LogCount(eng::LogLevel::Debug, c.log);

        Bar().Show(true, false);
        EXPECT_EQ(ResourceManager::Heart(), c.expected);
        EXPECT_EQ(TextOf(Bar().heartCount), std::to_string(c.expected));
        EXPECT_EQ(Bar().StartTime_, c.restarted ? Clock::Now() : stored);
        EXPECT_EQ(LogCount(eng::LogLevel::Debug, c.log), logged + 1);
        Step();
        EXPECT_EQ(HeartTime(), c.countdown);
        EXPECT_EQ(ResourceManager::Heart(), c.expected) << "no heart on the first frame";
    }
}

// Closed at 02:50 summer time, reopened twenty minutes later at 02:10 winter time: the
// reference from the first pass of the repeated hour must not read as the second.
TEST_F(HeartRefillTest, CatchUpAcrossTheEndOfSummerTime) {
    ScopedTimeZone berlin("Europe/Berlin");
    using namespace std::chrono;
    const auto closed = sys_days(2026y / October / 25) + 50min;  // 02:50 +0200
    Clock::Set(closed);
    ResourceManager::SetHeart(1);
    PrefManager::SetDateTime(keys::CurrentDayTime.name, closed);
    Clock::Set(closed + 20min);
    Bar().Show(true, false);
    EXPECT_EQ(LogCount(eng::LogLevel::Debug, "Time :20:0:0"), 1);
    EXPECT_EQ(ResourceManager::Heart(), 5);
    EXPECT_EQ(HeartTime(), "FULL");
}

TEST_F(HeartRefillTest, CatchUpRunsOnlyOnTheFirstActivation) {
    ClosedAgo(1, 12min);
    Bar().Show(true, false);
    ASSERT_EQ(ResourceManager::Heart(), 3);
    Bar().Show(false, false);
    Clock::Advance(1min);
    Bar().Show(true, true);
    EXPECT_EQ(ResourceManager::Heart(), 3);
    EXPECT_EQ(LogCount(eng::LogLevel::Debug, "Time :"), 1);
}

TEST_F(HeartRefillTest, CountdownTextFromTheReferenceTime) {
    ResourceManager::SetHeart(3);
    Bar().Show(true, false);
    const auto ref = Bar().StartTime_;
    struct Case {
        Span elapsed;
        const char* text;
    };
    for (Case c : {Case{0s, "04 : 59"}, Case{1s, "04 : 58"}, Case{90s, "03 : 29"},
                   Case{4min + 59s, "00 : 00"}, Case{-20s, "04 : 59"}}) {
        Clock::Set(ref + c.elapsed);
        EXPECT_EQ(Bar().timerText(), c.text);
        EXPECT_EQ(Bar().timespan, c.elapsed);
    }
}

TEST_F(HeartRefillTest, FourHeartsFillAtFiveMinutesAndTheCountdownStops) {
    ResourceManager::SetHeart(4);
    Bar().Show(true, false);
    EXPECT_EQ(HeartTime(), "05:00");  // the placeholder until the first frame
    Clock::Advance(4min + 59s);
    Step();
    EXPECT_EQ(HeartTime(), "00 : 00");
    EXPECT_EQ(ResourceManager::Heart(), 4);
    Clock::Advance(1s);
    Step();
    EXPECT_EQ(ResourceManager::Heart(), 5);
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_FALSE(Bar().updateHeartTime);
    EXPECT_EQ(Bar().StartTime_, Clock::Now());
}

TEST_F(HeartRefillTest, HeartSpentAfterTenFullMinutesComesBackOnTheNextFrame) {
    Bar().Show(true, false);
    Clock::Advance(10min);
    Step();
    ResourceManager::SetHeart(ResourceManager::Heart() - 1);  // a level start
    EXPECT_EQ(TextOf(Bar().heartCount), "4");
    Step();
    EXPECT_EQ(ResourceManager::Heart(), 5);
    EXPECT_EQ(HeartTime(), "FULL");
    EXPECT_EQ(Bar().StartTime_, Clock::Now());
}

TEST_F(HeartRefillTest, ALongPauseGivesOneHeartNotOnePerFiveMinutes) {
    ResourceManager::SetHeart(1);
    Bar().Show(true, false);
    Clock::Advance(31min);
    Step(5);
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_EQ(HeartTime(), "04 : 59");
}

TEST_F(HeartRefillTest, BackwardsClockAddsNoHeartUntilItPassesTheReference) {
    ResourceManager::SetHeart(2);
    Bar().Show(true, false);
    const auto ref = Bar().StartTime_;
    Clock::Set(ref - 1h);
    Step(3);
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_EQ(HeartTime(), "04 : 59");
    Clock::Set(ref + 5min);
    Step();
    EXPECT_EQ(ResourceManager::Heart(), 3);
}

TEST_F(HeartRefillTest, HidingStoresTheCountdownsReferenceAndTheRunKeepsIt) {
    ResourceManager::SetHeart(3);
    Bar().Show(true, false);
    const auto ref = Bar().StartTime_;
    Clock::Advance(2min);
    Bar().Show(false, false);
    EXPECT_EQ(PrefManager::GetDateTime(keys::CurrentDayTime.name), ref);
    Clock::Advance(3min);
    Bar().Show(true, true);
    EXPECT_EQ(Bar().StartTime_, ref);
    Step();
    EXPECT_EQ(ResourceManager::Heart(), 4) << "five minutes since the in-memory reference";
}

/// Runs with a data folder, so what a run stores is there for the next one.
using HeartRefillAcrossRunsTest = WithDataFolder<HeartRefillTest>;

TEST_F(HeartRefillAcrossRunsTest, ClosingTheGameStoresTheReferenceForTheNextRun) {
    ResourceManager::SetHeart(3);
    Bar().Show(true, false);
    const auto ref = Bar().StartTime_;
    Clock::Advance(1min);
    TearDownApp();  // the player closes the game with the top bar on screen

    Clock::Advance(12min);
    BootApp();
    EXPECT_EQ(PrefManager::GetDateTime(keys::CurrentDayTime.name), ref);
    BuildSharedUI();
    Bar().Show(true, false);
    EXPECT_EQ(ResourceManager::Heart(), 5) << "13 minutes since the reference: two hearts";
}

// Another running copy of the game changes the stored hearts while this one counts down: the
// heart that falls due goes on top of what is stored then, not of what this copy last saw.
TEST_F(HeartRefillAcrossRunsTest, TheDueHeartCountsWhatAnotherCopyStoredMeanwhile) {
    struct Case {
        const char* what;
        int stored;     // what the other copy leaves in the store mid-countdown
        int expected;   // the hearts once five minutes have passed
        bool restarts;  // the countdown's reference became the moment the heart came
    };
    const Case cases[] = {
        {"it spent two", 1, 2, true},
        {"it spent the last", 0, 1, true},
        {"it filled them", 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::SetHeart(3);
        PrefManager::SetDateTime(keys::CurrentDayTime.name, Clock::Now());
        TearDownApp();
        BootApp();
        BuildSharedUI();
        Bar().Show(true, false);
        const auto ref = Bar().StartTime_;
        Clock::Advance(2min);
        Step();
        {
            eng::SettingsStore other(DataDir() / "settings.db");
            other.SetInt(keys::GameHeart.name, c.stored);
        }
        Clock::Advance(2min + 59s);
        Step();
        EXPECT_EQ(ResourceManager::Heart(), c.stored) << "nothing due yet";
        EXPECT_EQ(HeartTime(), "00 : 00");
        Clock::Advance(1s);
        Step();
        EXPECT_EQ(ResourceManager::Heart(), c.expected);
        EXPECT_EQ(Bar().StartTime_, c.restarts ? Clock::Now() : ref);
    }
}

// Closing and reopening a few seconds later goes on with the countdown where it was.
TEST_F(HeartRefillAcrossRunsTest, ReopeningSoonAfterClosingKeepsTheCountdown) {
    struct Case {
        const char* closed;  // the label when the game is closed
        int hearts;
        Span waited;             // toward the next heart before closing
        const char* reopened;    // the label one frame after reopening 3 s later
        bool storesClosingTime;  // the stored reference is the moment of closing
    };
    const Case cases[] = {
        {"00 : 30", 2, 4min + 29s, "00 : 27", false},
        {"02 : 00", 3, 2min + 59s, "01 : 57", false},
        {"04 : 59", 4, 0s, "04 : 56", false},
        {"FULL", 5, 2min, "FULL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closed);
        ResourceManager::SetHeart(c.hearts);
        PrefManager::SetDateTime(keys::CurrentDayTime.name, Clock::Now());
        TearDownApp();
        BootApp();
        BuildSharedUI();
        Bar().Show(true, false);
        Clock::Advance(c.waited);
        Step();
        ASSERT_EQ(HeartTime(), c.closed);
        const auto ref = Bar().StartTime_;
        TearDownApp();

        Clock::Advance(3s);
        BootApp();
        EXPECT_EQ(PrefManager::GetDateTime(keys::CurrentDayTime.name),
                  c.storesClosingTime ? Clock::Now() - 3s : ref);
        BuildSharedUI();
        Bar().Show(true, false);
        Step();
        EXPECT_EQ(ResourceManager::Heart(), c.hearts);
        EXPECT_EQ(HeartTime(), c.reopened);
        TearDownApp();
        BootApp();
    }
}

}  // namespace
