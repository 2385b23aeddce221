// The keyboard plays the game through its buttons: Esc, Space/Enter, Ctrl+Z and Backspace,
// the digit keys and the arrows.
#include <cmath>

#include "engine/core/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/ads/AdsManager.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"
#include "game/progress/PrefManager.h"
#include "game/ui/DialogBox.h"

namespace {

using eng::KeyCode;

class DesktopKeysTest : public GameScreenTest {
protected:
    void Key(KeyCode k, int frames = 1) {
        eng::Input::FeedKeyDown(k);
        Step();
        eng::Input::FeedKeyUp(k);
        Step(frames);
    }
    void CtrlKey(KeyCode k) {
        eng::Input::FeedKeyDown(KeyCode::Control);
        Key(k);
        eng::Input::FeedKeyUp(KeyCode::Control);
    }
    /// Esc as the window feeds it: the key and the back button it stands for.
    void Escape() {
        eng::Input::FeedKeyDown(KeyCode::Escape);
        Key(KeyCode::Back);
    }
    bool Settled(const ShowHidable* panel, ShowState state) {
        return StepUntil([&] { return panel->CurrentShowState() == state; });
    }
    static int Lifted() {
        int n = -1;
        for (std::size_t i = 0; i < Board().Holders().size(); ++i)
            if (Board().Holders()[i]->IsPending()) n = int(i);
        return n;
    }
};

TEST_F(DesktopKeysTest, EscOpensPauseInALevelAndClosesItAgainAsDoesEnter) {
    PlayBoard({{0, 1}, {1}, {}, {0}}, 7);
    PausePanel* pause = SharedPanels::PausePanel();
    Escape();
    ASSERT_TRUE(Settled(pause, ShowState::Show));
    Escape();
    ASSERT_TRUE(Settled(pause, ShowState::Hide));
    Escape();
    ASSERT_TRUE(Settled(pause, ShowState::Show));
    Key(KeyCode::Return);
    EXPECT_TRUE(Settled(pause, ShowState::Hide));
    // With the pause panel open, tube keys do not reach the board.
    Escape();
    ASSERT_TRUE(Settled(pause, ShowState::Show));
    Key(KeyCode::Alpha1);
    EXPECT_EQ(Lifted(), -1);
}

TEST_F(DesktopKeysTest, DigitKeysTapTubesAndCtrlZOrBackspaceIsTheUndoButton) {
    PlayBoard({{0, 1}, {1}, {}, {0}}, 7);
    Key(KeyCode::Alpha1);
    EXPECT_EQ(Lifted(), 0);
    Key(KeyCode::Alpha2);  // the 1 drops onto the 1
    EXPECT_EQ(Board().UndoStack().size(), 1u);
    EXPECT_EQ(Panel()._undoTxt->GetText(), "02");
    Key(KeyCode::Z);  // Z alone is no undo
    EXPECT_EQ(Board().UndoStack().size(), 1u);
    CtrlKey(KeyCode::Z);
    EXPECT_TRUE(Board().UndoStack().empty());
    EXPECT_EQ(Panel()._undoTxt->GetText(), "01") << "a keyed undo spends a charge like the button";
    Step(30);
    EXPECT_EQ(Board().Holders()[0]->Balls().size(), 2u);
    Key(KeyCode::Alpha1);
    Key(KeyCode::Alpha3);  // into the empty tube
    Key(KeyCode::Backspace);
    EXPECT_TRUE(Board().UndoStack().empty());
    EXPECT_EQ(Panel()._undoTxt->GetText(), "00");
    Key(KeyCode::Alpha9);  // no ninth tube: nothing happens
    EXPECT_EQ(Lifted(), -1);
}

// Ctrl+Z pressed and let go between two frames: by frame time no key is held, and only the
// key event's own modifiers tell the shortcut. Both ways of sending them count.
TEST_F(DesktopKeysTest, CtrlZPressedAndReleasedWithinOneFrameStillUndoes) {
    struct Case {
        const char* name;
        bool viaEventModifiers;
    } cases[] = {{"the Z event carries Ctrl", true}, {"Ctrl held when Z went down", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoard({{0, 1}, {1}, {}, {0}}, 7);
        Key(KeyCode::Alpha1);
        Key(KeyCode::Alpha2);
        ASSERT_EQ(Board().UndoStack().size(), 1u);
        if (c.viaEventModifiers) {
            eng::Input::FeedKeyDown(KeyCode::Z, true);
        } else {
            eng::Input::FeedKeyDown(KeyCode::Control);
            eng::Input::FeedKeyDown(KeyCode::Z);
        }
        eng::Input::FeedKeyUp(KeyCode::Z);
        eng::Input::FeedKeyUp(KeyCode::Control);
        Step();
        EXPECT_TRUE(Board().UndoStack().empty());
        Step(30);
        Key(KeyCode::Alpha1);
        Key(KeyCode::Alpha2);
        Key(KeyCode::Z);
        EXPECT_EQ(Board().UndoStack().size(), 1u) << "the Ctrl of an earlier frame is gone";
    }
}

// Ctrl+Y and Ctrl+Shift+Z press REDO; Ctrl+Z with no Shift stays the undo.
TEST_F(DesktopKeysTest, CtrlYOrCtrlShiftZIsTheRedoButton) {
    struct Case {
        const char* name;
        KeyCode key;
        bool shift;
    } cases[] = {{"Ctrl+Y", KeyCode::Y, false}, {"Ctrl+Shift+Z", KeyCode::Z, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoard({{0, 1}, {1}, {}, {0}}, 7);
        Key(KeyCode::Alpha1);
        Key(KeyCode::Alpha2);
        CtrlKey(KeyCode::Z);
        ASSERT_TRUE(Board().UndoStack().empty());
        eng::Input::FeedKeyDown(c.key, true, c.shift);
        eng::Input::FeedKeyUp(c.key);
        Step();
        EXPECT_EQ(Board().UndoStack().size(), 1u);
        EXPECT_EQ(Board().Board().Column(1).values, (std::vector<int>{1, 1}));
        EXPECT_EQ(Panel()._undoTxt->GetText(), "01") << "the redo gave back no charge";
        eng::Input::FeedKeyDown(c.key, true, c.shift);
        eng::Input::FeedKeyUp(c.key);
        Step();
        EXPECT_EQ(Board().UndoStack().size(), 1u) << "nothing more to make again";
    }
}

TEST_F(DesktopKeysTest, ZeroIsTheTenthTubeAndArrowsWithEnterWalkBothRows) {
    // Ten tubes: five in the upper row, five in the lower.
    PlayBoard({{0}, {1}, {2}, {3}, {4}, {0}, {1}, {2}, {3}, {4}}, 7);
    Key(KeyCode::RightArrow);  // shows the marker on the first tube
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Lifted(), 2);
    Key(KeyCode::DownArrow);  // straight down to the lower row's third tube: the same colour
    Key(KeyCode::Space);
    EXPECT_EQ(Board().UndoStack().size(), 1u);
    EXPECT_EQ(Board().Holders()[7]->Balls().size(), 2u);
    eng::GameObject* marker = World().Find("KeyMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->transform().Position().x, Board().Holders()[7]->transform().Position().x,
                1e-4f);
    Key(KeyCode::UpArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);  // stops at the row's first tube
    Key(KeyCode::Return);
    EXPECT_EQ(Lifted(), 0);
    Key(KeyCode::Alpha0);  // the tenth tube: the 0 moves the selection there (another colour)
    EXPECT_EQ(Lifted(), 9);
    // The marker follows the keyed tube, so the arrows go on from there.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Lifted(), 8);
}

// Between key presses the marker stays under its tube when the board is laid out again.
TEST_F(DesktopKeysTest, TheMarkerKeepsUnderItsTubeWhenAnotherTubeIsAdded) {
    PlayBoard({{0, 1}, {1, 0}, {}}, 4);
    Key(KeyCode::RightArrow);  // the marker on the first tube
    Key(KeyCode::RightArrow);
    eng::GameObject* marker = World().Find("KeyMarker");
    ASSERT_NE(marker, nullptr);
    const float before = Board().Holders()[1]->transform().Position().x;
    Board().AddEmptyHolder();
    Step(2);
    const float after = Board().Holders()[1]->transform().Position().x;
    ASSERT_GT(std::abs(after - before), 1e-3f) << "the row should have moved";
    EXPECT_NEAR(marker->transform().Position().x, after, 1e-4f);
}

TEST_F(DesktopKeysTest, EnterPressesGotItAndContinueAndLeavesOffersToThePointer) {
    PlayBoard({{0, 0, 0}, {0}, {}}, 7);
    ::TutorialPanel* tutorial = SharedPanels::TutorialPanel();
    tutorial->Show(true);
    ASSERT_TRUE(Settled(tutorial, ShowState::Show));
    Key(KeyCode::Return);
    ASSERT_TRUE(Settled(tutorial, ShowState::Hide));

    ResourceManager::SetHeart(2);
    SharedPanels::topBar()->HeartStore();  // the heart offer: it asks for coins or a video
    Step(30);
    ASSERT_TRUE(Offer().gameObject()->ActiveSelf());
    const int coins = ResourceManager::Coins();
    Key(KeyCode::Return, 30);
    EXPECT_TRUE(Offer().gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), coins);
    Escape();
    Step(30);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());

    Key(KeyCode::Alpha2);
    Key(KeyCode::Alpha1);  // the win
    ASSERT_TRUE(Settled(&Complete(), ShowState::Show));
    Step();
    Escape();  // the win panel has no way back: Esc leaves it open
    EXPECT_EQ(Complete().CurrentShowState(), ShowState::Show);
    Key(KeyCode::Space);
    EXPECT_TRUE(ReachGame(8)) << "CONTINUE starts the next level";
}

// The daily puzzle's own win panel answers the keys as the level-complete panel does, and
// its main button leads back to the menu.
TEST_F(DesktopKeysTest, EnterOnTheDailyWinGoesBackToTheMenu) {
    ::LoadGameData daily{GameMode::Easy, {}, 0, 20810};
    daily.Level.map = {LevelColumn{{0, 0, 0}}, LevelColumn{{0}}, {}};
    Korvane::GameManager::LoadDaily(daily, false, 1);
    ASSERT_TRUE(ReachGame(0));
    Key(KeyCode::Alpha2);
    Key(KeyCode::Alpha1);  // the win
    ShowHidable* won = Game::UIManager::Instance()->_levelCompletePanel.Get();
    ASSERT_TRUE(Settled(won, ShowState::Show));
    Step();
    Escape();
    EXPECT_EQ(won->CurrentShowState(), ShowState::Show);
    Key(KeyCode::Return);
    EXPECT_TRUE(ReachScene("MainMenu"));
    EXPECT_EQ(ResourceManager::DailyStreak().current, 1);
}

TEST_F(DesktopKeysTest, EscClosesTheLevelGridBackToTheMenu) {
    OpenMenu();
    Step(30);
    OpenGrid();
    Escape();
    EXPECT_TRUE(Settled(&Grid(), ShowState::Hide));
    Escape();  // on the menu itself Esc does nothing
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(DesktopKeysTest, AnOpenDialogTakesTheKeysEscSaysNoAndEnterPressesItsMainButton) {
    struct Case {
        const char* name;
        bool rateUs;  // the rate-us request (Yes, No) or a notice with one button
        bool enter;   // Enter, else Esc
        bool storePage;
    };
    // The rate-us request's Enter comes last: once accepted, the request is not made again.
    const Case cases[] = {
        {"rate-us, Esc", true, false, false},
        {"notice, Esc", false, false, false},
        {"notice, Enter", false, true, false},
        {"rate-us, Enter", true, true, true},
    };
    auto* recording = eng::Platform::Recording();
    ASSERT_NE(recording, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoard({{0, 1}, {1}, {}, {0}}, 7);
        ResourceManager::SetCoins(500);
        recording->openedUrls.clear();
        AdsManager& ads = *AdsManager::Instance();
        const eng::Handle<DialogBox> dialog =
            c.rateUs ? ads.ShowRateUsPopUp()
                     : ads.ShowPopUp("Notice", "HELLO", "OK", "", "Body", nullptr);
        ASSERT_TRUE(dialog);
        Step();
        // Keys do not reach the board or the level's pause under the dialog.
        Key(KeyCode::Alpha1);
        EXPECT_EQ(Lifted(), -1);
        ASSERT_TRUE(dialog) << "a tube key closed the dialog";
        if (c.enter)
            Key(KeyCode::Return);
        else
            Escape();
        EXPECT_FALSE(dialog) << "the key left the dialog open";
        Step(20);
        EXPECT_FALSE(SharedPanels::PausePanel()->Showing()) << "the key went on to the level";
        EXPECT_EQ(recording->openedUrls.size(), c.storePage ? 1u : 0u);
        EXPECT_EQ(PrefManager::GetString("RateUsClicked", ""), c.storePage ? "true" : "");
        EXPECT_EQ(ResourceManager::Coins(), 500);
        Key(KeyCode::Alpha1);  // with the dialog gone the keys play again
        EXPECT_EQ(Lifted(), 0);
    }
}

}  // namespace
