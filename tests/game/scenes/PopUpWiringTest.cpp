/*
 * Drives the consent question, the leave-level question and the rating prompt through real taps,
 * and checks the stored preferences and counters behind them. The tests put the stored state in
 * place first, then open the menu or play a level, wait for the panel and tap. Panels open and
 * close over several frames, so a tap waits for ShowState::Show and a closing check waits until
 * Showing() is false. The rating tests also depend on which settings text is registered as a
 * resource.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/progress/GameManagerCounters.h"
#include "game/ui/GameSettings.h"
#include "game/ui/PopUpPanel.h"
#include "support/StoreBuild.h"

namespace {

using Counters = Korvane::GameManagerCounters;

class ConsentTest : public MenuTest {
protected:
    static ConsentPanel& Consent() { return *SharedPanels::ConsentPanel(); }
};

TEST_F(ConsentTest, FirstStartAsksBeforeTheMenuTakesTapsAndNeverAgainOnceAnswered) {
    for (const char* answer : {"Buttons/YesButton", "Buttons/NoButton"}) {
        SCOPED_TRACE(answer);
        // The pass before this one left the question answered, so the flag is reset for the second
        // answer.
        PrefManager::Set(keys::ConsentAnswered, false);
        OpenMenu();
        ASSERT_TRUE(Consent().Showing());
        // The question's veil lies over the menu.
        eng::ui::Button* play = MenuButton("MenuPanel/PlayButton");
        const eng::Vec2 at =
            play->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        // The topmost hit at PLAY's centre must be something other than PLAY, which shows that the
        // panel takes the taps meant for the menu.
        EXPECT_NE(eng::ui::EventSystem::Raycast(at).button, play);

        ASSERT_TRUE(StepUntil([] { return Consent().CurrentShowState() == ShowState::Show; }));
        // Stores the opposite of the expected answer first: true before a tap on No, false before
        // a tap on Yes. The check after the tap can then pass only if the tap itself wrote the
        // value.
        PrefManager::Set(keys::SharePlayData, std::string(answer) == "Buttons/NoButton");
        TapInRow(ButtonUnder(&Consent(), answer));
        EXPECT_TRUE(PrefManager::Get(keys::ConsentAnswered));
        EXPECT_EQ(PrefManager::Get(keys::SharePlayData), std::string(answer) == "Buttons/YesButton")
            << "the answer is what was tapped";
        ASSERT_TRUE(StepUntil([] { return !Consent().Showing(); }));

        OpenMenu();
        EXPECT_FALSE(Consent().Showing()) << "asked once";
    }
}

TEST_F(ConsentTest, UnansweredItComesBackAtTheNextStart) {
    PrefManager::Set(keys::ConsentAnswered, false);
    OpenMenu();
    ASSERT_TRUE(Consent().Showing());
    // Hiding the panel from code records no answer, so ConsentAnswered stays false and the next
    // start has to ask again.
    Consent().Hide(false);  // the game closed with the question open
    OpenMenu();
    EXPECT_TRUE(Consent().Showing());
}

using LeaveLevelTest = GameScreenTest;

TEST_F(LeaveLevelTest, PauseMenuAsksAndNoKeepsTheLevelWithThePauseOpen) {
    Play(3, 3);
    Tap(ButtonUnder(SharedPanels::topBar(), "SettingsButton"));
    PausePanel& pause = *SharedPanels::PausePanel();
    ASSERT_TRUE(StepUntil([&] { return pause.CurrentShowState() == ShowState::Show; }));
    Tap(ButtonUnder(&pause, "MenuButton"));
    PopUpPanel& ask = *SharedUIManager::PopUpPanel();
    ASSERT_TRUE(StepUntil([&] { return ask.CurrentShowState() == ShowState::Show; }));
    // Opening the question must not leave the level yet; the log line would show that the way to
    // the menu had already begun.
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Go to menu"), 0);
    TapInRow(ask._buttons[0].Get());
    ASSERT_TRUE(StepUntil([&] { return !ask.Showing(); }));
    // Half a second's worth of frames at 60 a second gives a delayed scene change time to show.
    // LoadPending() below also catches a load that is queued but not yet done.
    Step(30);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    EXPECT_FALSE(eng::SceneManager::LoadPending());
    EXPECT_EQ(Board().LevelNo(), 3);
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_TRUE(pause.Showing()) << "back where the player was";
}

class RatingPromptTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        // The prompt needs settings that name a store page. The built-in text has none, as
        // ABuildWithoutAStorePageNeverAsks shows, so the store build's text is registered for
        // these tests.
        eng::Resources::RegisterText(GameSettings::kResourceName, kStoreBuildSettings);
    }
    static RatingPopUp& Rating() { return *SharedPanels::RatingPopUp(); }
    /// Wins level 3 and waits long enough for the rating panel to come.
    void WinAndWait() {
        Play(3);
        WinAndOpenPanel();
        Step(60);
    }
};

// The panel opens when the count after the win has reached nextMin and the player has not rated. 4
// + 1 reaches 5 and 49 + 1 reaches 50, while 3 + 1 = 4 and 30 + 1 = 31 fall short. 60 + 1 is well
// past 5, but the rated flag holds the panel back.
TEST_F(RatingPromptTest, AWinThatReachesTheNextCountOpensTheRatingOverTheReward) {
    struct Case {
        int gamesBefore, nextMin;
        bool rated, shows;
    } cases[] = {
        {4, 5, false, true},     // the fifth won game of a fresh install
        {3, 5, false, false},    // one game short
        {60, 5, true, false},    // rated: never again
        {30, 50, false, false},  // put off by the later button
        {49, 50, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gamesBefore);
        Counters::SetTOTAL_GAME_COUNT(c.gamesBefore);
        RatingPopUp::SetNEXT_MIN_COUNT(c.nextMin);
        if (c.rated) PrefManager::Set(keys::RateUsClicked, true);
        WinAndWait();
        EXPECT_EQ(Counters::TOTAL_GAME_COUNT(), c.gamesBefore + 1) << "every win counts";
        EXPECT_EQ(Rating().Showing(), c.shows);
        EXPECT_EQ(Complete().CurrentShowState(), ShowState::Show) << "the reward stays open";
        // Closed from code, so that Showing() in the next case tells about that case's own win.
        if (Rating().Showing()) Rating().Hide(false);
        PrefManager::SetString("RateUsClicked", "");
    }
}

// The win raises the count from 4 to 5, and LATER sets the next threshold to 5 + 50 = 55. The
// following win makes 6, far below it. The first threshold is not set here, so the test relies on
// the stored default being 5 or less.
TEST_F(RatingPromptTest, LaterPutsItOffForFiftyWins) {
    Counters::SetTOTAL_GAME_COUNT(4);
    WinAndWait();
    ASSERT_TRUE(Rating().Showing());
    ASSERT_TRUE(StepUntil([] { return Rating().CurrentShowState() == ShowState::Show; }));
    TapInRow(ButtonUnder(&Rating(), "Buttons/LaterButton"));
    EXPECT_EQ(RatingPopUp::NEXT_MIN_COUNT(), 55);
    ASSERT_TRUE(StepUntil([] { return !Rating().Showing(); }));
    WinAndWait();
    EXPECT_FALSE(Rating().Showing()) << "the sixth win does not ask again";
}

TEST_F(RatingPromptTest, ABuildWithoutAStorePageNeverAsks) {
    // Replaces the store settings that SetUp registered. The count still reaches 5, so the missing
    // store page is what keeps the panel away.
    eng::Resources::RegisterText(GameSettings::kResourceName, GameSettings::BuiltInText());
    Counters::SetTOTAL_GAME_COUNT(4);
    WinAndWait();
    EXPECT_EQ(Counters::TOTAL_GAME_COUNT(), 5);
    EXPECT_FALSE(Rating().Showing()) << "the request would lead nowhere";
}

// Starts at 4 so that a skip wrongly counted as a win would make 5 and open the rating panel as
// well.
TEST_F(RatingPromptTest, SkippingALevelIsNoWin) {
    Counters::SetTOTAL_GAME_COUNT(4);
    Play(3);
    SkipLevel();
    ASSERT_TRUE(ReachGame(4));
    EXPECT_EQ(Counters::TOTAL_GAME_COUNT(), 4);
    EXPECT_FALSE(Rating().Showing());
}

}  // namespace
