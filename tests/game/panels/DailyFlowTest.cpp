// The daily puzzle through real taps: DAILY on the menu opens the day's proven board without
// spending a heart, its win pays the daily coins and grows the streak, and the level progress
// never moves.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/LocalTime.h"
#include "game/menus/DailyButton.h"
#include "game/panels/DailyCompletePanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/rules/DailyPuzzle.h"

namespace {

using namespace std::chrono_literals;

class DailyFlowTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // Noon on a Wednesday by the device's own calendar.
        eng::WallClock::Set(*eng::LocalTime::To({2027, 3, 10, 12, 0, 0}));
        day_ = daily::DayNumber({2027, 3, 10});
    }

    static MainMenu::DailyButton& Daily() {
        return *eng::App::Current()
                    .GetWorld()
                    .Find("MenuPanel/DailyButton")
                    ->GetComponent<MainMenu::DailyButton>();
    }
    static std::string DailyLine() { return Daily().streakText->GetText(); }
    static DailyCompletePanel& DailyPanel() {
        return dynamic_cast<DailyCompletePanel&>(
            *Game::UIManager::Instance()->_levelCompletePanel.Get());
    }

    /// Frames, in real time as well, until `done`: the proof runs on a worker thread.
    bool WaitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
            Step();
        }
        return done();
    }
    /// Taps DAILY and waits for the game screen of the day's board.
    void OpenDaily(int day) {
        Tap("MenuPanel/DailyButton");
        ASSERT_TRUE(WaitFor([day] {
            const LevelManager* board = LevelManager::Instance();
            return eng::SceneManager::ActiveSceneName() == "Main" && board &&
                   board->Daily() == day && !Cover().Showing();
        }));
        Step(2);
    }
    void WinAndOpenDailyPanel() {
        Win();
        ASSERT_TRUE(StepUntil([] { return DailyPanel().CurrentShowState() == ShowState::Show; }));
        Step();
    }
    void BackToMenu() {
        TapScreenButton("DailyCompletePanel/ContinueButton");
        ASSERT_TRUE(ReachScene("MainMenu"));
        Step(2);
    }

    int day_ = 0;
};

TEST_F(DailyFlowTest, DailyOpensTheDaysBoardFreeAndItsWinPaysAndCountsTheStreak) {
    ResourceManager::SetHeart(0);  // PLAY would open the heart offer
    ResourceManager::SetCoins(100);
    ResourceManager::CompleteLevel(12);
    OpenMenu();
    EXPECT_EQ(DailyLine(), "NEW PUZZLE TODAY");
    // Tapped at once: the proof may still be running, and the board opens when it ends.
    OpenDaily(day_);

    EXPECT_EQ(ResourceManager::Heart(), 0);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
    const auto expected = daily::Make(day_);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Board().Level(), expected->level);
    EXPECT_EQ(int(Board().Holders().size()), 7 + 2);  // a Wednesday
    EXPECT_EQ(Panel()._lvlCaption->GetText(), "DAILY");
    EXPECT_EQ(Panel()._lvlTxt->GetText(), "WED");
    EXPECT_FALSE(Panel()._skipButton->ActiveInHierarchy());

    WinAndOpenDailyPanel();
    EXPECT_EQ(ResourceManager::Coins(), 150);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 12);
    EXPECT_EQ(ResourceManager::DailyStreak(), (daily::Streak{1, day_, 1}));
    EXPECT_EQ(DailyPanel().streakText->GetText(), "1 DAY STREAK");
    EXPECT_EQ(DailyPanel().rewardText->GetText(), "+50");
    EXPECT_TRUE(DailyPanel().rewardBand->ActiveSelf());
    EXPECT_EQ(ResourceManager::Heart(), 0);

    BackToMenu();
    EXPECT_EQ(DailyLine(), "SOLVED - STREAK 1");

    // Played again the same day: the same board, nothing paid, the streak as it was.
    OpenDaily(day_);
    EXPECT_EQ(Board().Level(), expected->level);
    WinAndOpenDailyPanel();
    EXPECT_EQ(ResourceManager::Coins(), 150);
    EXPECT_FALSE(DailyPanel().rewardBand->ActiveSelf());
    EXPECT_EQ(DailyPanel().noteText->GetText(), std::string(DailyCompletePanel::kSolvedBefore));
    EXPECT_EQ(DailyPanel().streakText->GetText(), "1 DAY STREAK");
    BackToMenu();

    // The menu stays open over midnight: the button deals the new day's board by itself.
    eng::WallClock::Advance(24h);
    Step(int(60 * MainMenu::DailyButton::kDateCheckSeconds) + 1);
    EXPECT_EQ(DailyLine(), "STREAK 1 - KEEP IT UP");
    ASSERT_TRUE(WaitFor([] { return Daily().Ready(); }));
    OpenDaily(day_ + 1);
    EXPECT_EQ(int(Board().Holders().size()), 8 + 2);  // a Thursday
    EXPECT_NE(Board().Level(), expected->level);
    WinAndOpenDailyPanel();
    EXPECT_EQ(ResourceManager::Coins(), 210);
    EXPECT_EQ(DailyPanel().streakText->GetText(), "2 DAY STREAK");
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 12);
}

// A board opened before midnight and won after it counts for the day it was dealt for: the
// new day's board still pays, and the streak reads as kept.
TEST_F(DailyFlowTest, ABoardWonAfterMidnightCountsForItsOwnDay) {
    eng::WallClock::Set(*eng::LocalTime::To({2027, 3, 10, 23, 59, 0}));
    ResourceManager::SetCoins(100);
    OpenMenu();
    OpenDaily(day_);
    eng::WallClock::Advance(2min);
    WinAndOpenDailyPanel();
    EXPECT_EQ(ResourceManager::DailyStreak(), (daily::Streak{1, day_, 1}));
    EXPECT_EQ(ResourceManager::Coins(), 150);

    BackToMenu();
    EXPECT_EQ(DailyLine(), "STREAK 1 - KEEP IT UP");
    OpenDaily(day_ + 1);
    WinAndOpenDailyPanel();
    EXPECT_EQ(ResourceManager::DailyStreak(), (daily::Streak{2, day_ + 1, 2}));
    EXPECT_EQ(ResourceManager::Coins(), 210);
}

// RESET on the daily board deals it again without a heart, and the pause panel's MENU leaves
// without the question about a heart spent (none was).
TEST_F(DailyFlowTest, ResetAndLeavingTheDailyCostNoHeart) {
    ResourceManager::SetHeart(2);
    ResourceManager::SetCoins(300);
    OpenMenu();
    OpenDaily(day_);
    EXPECT_EQ(ResourceManager::Heart(), 2);
    const Level dealt = Board().Level();
    const auto first = Board().Board().Columns();
    auto m = solver::Advise(Board().Board());
    ASSERT_TRUE(m.next);
    Move(m.next->from, m.next->to);
    ASSERT_NE(Board().Board().Columns(), first);

    TapScreenButton("GamePlayPanel/Boosters/ResetButton");
    ASSERT_TRUE(OfferShows("RESET LEVEL"));
    EXPECT_EQ(Offer().data->hint, "");
    PayWithCoins();
    ASSERT_TRUE(WaitFor([] {
        return eng::SceneManager::ActiveSceneName() == "Main" && LevelManager::Instance() &&
               LevelManager::Instance()->MovesMade() == 0 && !Cover().Showing();
    }));
    Step(2);
    EXPECT_EQ(Board().Daily(), day_);
    EXPECT_EQ(Board().Level(), dealt);
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_EQ(ResourceManager::Coins(), 200);

    TapScreenButton("GamePlayPanel/MenuButton");
    ::PausePanel* pause = SharedPanels::PausePanel();
    ASSERT_TRUE(StepUntil([pause] { return pause->CurrentShowState() == ShowState::Show; }));
    Tap(ButtonUnder(pause, "MenuButton"));
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_EQ(ResourceManager::DailyStreak().lastSolved, daily::kNeverSolved);
}

}  // namespace
