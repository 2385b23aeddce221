#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Input.h"

#include "game/panels/GameScreenFixture.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TutorialPanel.h"

namespace {

class GameScreenFlowTest : public GameScreenTest {
protected:
    int Live(const std::string& name) {
        int n = 0;
        for (auto& r : World().Roots())
            if (r->Name() == name && !r->IsDestroying() && r->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(GameScreenFlowTest, TheTutorialOpensOnTheFirstGameScreenOnly) {
    PrefManager::Set(keys::IsFirstTime, true);  // as a new installation has it
    ASSERT_TRUE(Game::UIManager::IsFirstTime());
    Play(1);
    ::TutorialPanel* tutorial = SharedPanels::TutorialPanel();
    EXPECT_TRUE(tutorial->Showing());
    EXPECT_FALSE(Game::UIManager::IsFirstTime());
    tutorial->Hide(false);
    Play(2);
    EXPECT_FALSE(tutorial->Showing());
}

TEST_F(GameScreenFlowTest, HolderAndWinEffectsComeAFifthOfASecondAfterTheWinningDrop) {
    // The last drop fills holder 0 with one colour and sorts the board.
    PlayBoard({{0, 0, 0, 1}, {0}, {1, 1, 1}}, 3);
    Move(0, 2);
    Step(150);  // that holder's sparkle has come and gone
    ASSERT_EQ(Live("HolderEffect"), 0);
    TapHolder(1);

    eng::Input::FeedPointerDown(HolderScreen(0));
    Step();  // the winning drop happens in this frame
    eng::Input::FeedPointerUp(HolderScreen(0));
    ASSERT_EQ(Board().CurrentState(), LevelManager::State::Over);
    int sparkleFrame = 0, confettiFrame = 0, panelFrame = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        if (!sparkleFrame && Live("HolderEffect")) sparkleFrame = frame;
        if (!confettiFrame && Live("WinEffect")) confettiFrame = frame;
        if (!panelFrame && Complete().Showing()) panelFrame = frame;
    }
    // 0.2 s is 12 frames of 1/60 s and the panel follows 0.5 s (30 frames) later; a wait
    // may end one frame late as the frame times add up.
    EXPECT_EQ(sparkleFrame, confettiFrame);
    EXPECT_NEAR(sparkleFrame, 12, 1);
    EXPECT_NEAR(panelFrame - confettiFrame, 30, 1);
}

TEST_F(GameScreenFlowTest, AWinAddsThePlayTimeAndReportsTheLevel) {
    PrefManager::Set(keys::SharePlayData, true);
    Korvane::GameManager::SetGamePlayTime(100);
    PlayBoard({{0, 0, 0, 1}, {1, 1, 1}, {}}, 17);
    ResourceManager::Instance()->OnGameplayTimeReset();
    eng::WallClock::Set(eng::WallClock::Now() + std::chrono::milliseconds(75900));
    Move(0, 1);
    ASSERT_EQ(Board().CurrentState(), LevelManager::State::Over);
    EXPECT_EQ(Korvane::GameManager::GamePlayTime(), 175) << "whole seconds, cut not rounded";
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Gameplay Time :175"), 1);
    EXPECT_LT(ResourceManager::Instance()->GameplayTime(), 1) << "the clock starts again";
    ASSERT_EQ(ads_.analytics->designEvents.size(), 1u);
    EXPECT_EQ(ads_.analytics->designEvents[0].id, "LevelCompleted");
    EXPECT_FLOAT_EQ(ads_.analytics->designEvents[0].value, 17);
}

}  // namespace

namespace {

// A tap that lands on a panel drawn over the board belongs to the panel.
TEST_F(GameScreenFlowTest, ATapOnAPanelOverTheBoardLiftsNoBall) {
    PrefManager::Set(keys::IsFirstTime, true);
    Play(1);
    ::TutorialPanel* tutorial = SharedPanels::TutorialPanel();
    ASSERT_TRUE(tutorial->Showing());
    Step(30);  // fully open
    TapHolder(0);
    for (auto& h : Board().Holders())
        EXPECT_FALSE(h->IsPending()) << "a ball lifted behind the tutorial";
    tutorial->Hide(false);
    TapHolder(0);
    EXPECT_TRUE(Board().Holders()[0]->IsPending())
        << "with the panel gone the tap reaches the holder";
}

}  // namespace
