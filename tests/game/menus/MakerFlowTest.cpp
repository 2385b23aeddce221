// The board maker through real taps on the menu: a board is proven before anything can be
// done with it; an unsolvable one, or one past the search's budget, can be neither played,
// kept nor shared; a solvable one is kept in MY BOARDS, played from there to a win that pays
// and costs nothing, shared as a line with its code, and deleted.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/menus/MadeBoardsPanel.h"
#include "game/menus/MakerPanel.h"
#include "game/panels/CodeCompletePanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/progress/Keys.h"
#include "game/rules/BoardCode.h"

namespace {

// The helpers look their panels up afresh on each call and keep no pointer, because the last test
// leaves the menu scene and comes back to it.
class MakerFlowTest : public GameScreenTest {
protected:
    template <class Panel>
    static Panel& Find() {
        // Nothing is checked on the way, so the menu scene must be loaded before Maker() or
        // Shelf() is called.
        return *eng::App::Current()
                    .GetWorld()
                    .Find("MenuCanvas")
                    ->GetComponentInChildren<Panel>(true);
    }
    static MainMenu::MakerPanel& Maker() { return Find<MainMenu::MakerPanel>(); }
    static MainMenu::MadeBoardsPanel& Shelf() { return Find<MainMenu::MadeBoardsPanel>(); }
    // Waits twice: for the panel to be fully shown, then for the verdict on the board it opens
    // with. A failed ASSERT here leaves this helper, not the test that called it.
    void OpenMaker() {
        Tap("MenuPanel/MakerButton");
        ASSERT_TRUE(StepUntil([] { return Maker().CurrentShowState() == ShowState::Show; }));
        ASSERT_TRUE(Proven());
    }
    // Frames until the search of the board as it stands has answered.
    bool Proven() {
        // False when 3000 frames pass without an answer. An unfinished board is not searched and
        // so also counts as answered; the headline tells the cases apart.
        return StepUntil([] { return !Maker().Proving(); }, 3000);
    }
    void TapMaker(const std::string& part) { Tap("MakerPanel/" + part); }
    void TapTimes(const std::string& part, int times) {
        for (int i = 0; i < times; ++i) TapMaker(part);
    }
    // A tap on the button's place whether it takes taps or not.
    void TapEvenIfOff(const std::string& path) {
        // Tap() first asserts that a raycast lands on the button, which would fail the test for
        // one that is switched off. This sends the bare screen tap instead.
        TapScreen(MenuButton(path)
                      ->gameObject()
                      ->GetComponent<eng::ui::RectTransform>()
                      ->ScreenRect()
                      .Center());
    }
    // The raw saved text. The default makes "nothing was ever saved" and "the last board was
    // deleted" read the same: "".
    static std::string Stored() { return PrefManager::GetString(keys::MadeBoards.name, ""); }
    // Expects that nothing was saved or shared earlier in the test, since it compares the store
    // and the clipboard with "".
    void ExpectNothingOffered() {
        for (const char* b : {"PlayButton", "SaveButton", "ShareButton"}) {
            SCOPED_TRACE(b);
            EXPECT_FALSE(MenuButton(std::string("MakerPanel/") + b)->IsInteractable());
            TapEvenIfOff(std::string("MakerPanel/") + b);
        }
        // Gives a tap that was wrongly taken a few frames to show its effect, such as a scene
        // change, before the checks.
        Step(3);
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
        EXPECT_EQ(Stored(), "");
        EXPECT_EQ(eng::Platform::Recording()->clipboard, "");
    }
};

TEST_F(MakerFlowTest, AnUnsolvableBoardAndOnePastTheBudgetAreRefused) {
    OpenMenu();
    OpenMaker();
    // The maker opens at 4 colours and 2 empty tubes, so two taps on each leave 2 and 0.
    TapTimes("ColoursLess", 2);
    TapTimes("EmptiesLess", 2);
    EXPECT_EQ(Maker().coloursText->GetText(), "2");
    EXPECT_EQ(Maker().emptiesText->GetText(), "0");
    // Two colours at four balls each: a cleared board lacks 2 x 4 = 8 balls.
    TapMaker("ClearButton");
    EXPECT_EQ(Maker().headlineText->GetText(), "PLACE 8 MORE BALLS");
    // Two full tubes, the colours crossed, placed ball by ball.
    const int balls[2][4] = {{0, 1, 0, 1}, {1, 0, 1, 0}};
    // The colour is picked again before every ball, so no step leans on what was selected last.
    // With both tubes full and no empty one, no ball has anywhere to go, hence the verdict.
    for (int t = 0; t < 2; ++t)
        for (int colour : balls[t]) {
            TapMaker("Colour" + std::to_string(colour));
            TapMaker("Tube" + std::to_string(t));
        }
    ASSERT_TRUE(Proven());
    EXPECT_EQ(Maker().headlineText->GetText(), "NOT SOLVABLE");
    ExpectNothingOffered();

    // The eraser takes a top ball off again: the board is unfinished, and not searched.
    TapMaker("Eraser");
    // Tube1 drops from 4 balls to 3, so 7 of the 8 are placed and the headline turns to the
    // singular.
    TapMaker("Tube1");
    EXPECT_EQ(Maker().headlineText->GetText(), "PLACE 1 MORE BALL");
    EXPECT_FALSE(Maker().Proving());

    // Set before the counts change, so that the search of the new board runs under it. A hundred
    // states are far too few for 12 colours.
    Maker().budget.maxStates = 100;
    // 2 + 10 = 12 colours and 0 + 2 = 2 empty tubes. Changing a count deals a full board again,
    // which replaces the unfinished one.
    TapTimes("ColoursMore", 10);
    TapTimes("EmptiesMore", 2);
    EXPECT_EQ(Maker().coloursText->GetText(), "12");
    ASSERT_TRUE(Proven());
    EXPECT_EQ(Maker().headlineText->GetText(), "TOO LARGE TO DECIDE");
    ExpectNothingOffered();
}

TEST_F(MakerFlowTest, ASeedTypedInTheFieldOrTheNextOneWithDealIsDealt) {
    OpenMenu();
    OpenMaker();
    Tap("MakerPanel/SeedField");
    ASSERT_TRUE(eng::Input::Typing());
    // The seed expected below comes from the typed characters alone, so what the field opened with
    // has to go first. The Step between key down and key up gives the press a frame of its own.
    eng::Input::FeedKeyDown(eng::KeyCode::Backspace);
    Step();
    eng::Input::FeedKeyUp(eng::KeyCode::Backspace);
    eng::Input::FeedText("4x07");  // only digits are taken
    Step();
    eng::Input::FeedKeyDown(eng::KeyCode::Return);
    Step();
    eng::Input::FeedKeyUp(eng::KeyCode::Return);
    EXPECT_FALSE(eng::Input::Typing()) << "Enter deals and lets go of the keyboard";
    // "4x07" without the x is 407: the digits on both sides of the refused character join up.
    EXPECT_EQ(Maker().Seed(), 407u);
    EXPECT_EQ(Maker().Draft().Board(), maker::Draft::Dealt(407, 4, 2).Board());
    ASSERT_TRUE(Proven());
    // Deal moves on from the seed in use, 407 to 408, and writes the new one back into the field.
    TapMaker("DealButton");
    EXPECT_EQ(Maker().Seed(), 408u);
    EXPECT_EQ(Maker().seedField->Value(), "408");
    EXPECT_EQ(Maker().Draft().Board(), maker::Draft::Dealt(408, 4, 2).Board());
    // A count changed deals the same seed at the new count.
    TapMaker("ColoursMore");
    EXPECT_EQ(Maker().Draft().Board(), maker::Draft::Dealt(408, 5, 2).Board());
}

TEST_F(MakerFlowTest, AMadeBoardIsKeptPlayedToAFreeWinSharedAndDeleted) {
    // Values that would give away any charge or reward: no heart to pay with, and a coin count and
    // a level that a normal win could move.
    ResourceManager::SetHeart(0);
    ResourceManager::SetCoins(120);
    ResourceManager::CompleteLevel(7);
    OpenMenu();
    OpenMaker();
    // From 4 colours to 3; with the 2 empty tubes that makes the 5 tubes the shelf row names
    // later.
    TapMaker("ColoursLess");
    ASSERT_TRUE(Proven());
    const maker::Proof proof = Maker().Proof();
    ASSERT_EQ(proof.verdict, maker::Verdict::Solvable);
    EXPECT_EQ(Maker().headlineText->GetText(),
              "SOLVABLE IN " + std::to_string(proof.shortest) + " MOVES");
    ASSERT_TRUE(proof.difficulty);
    // The one code followed through the rest of the test: in the store, on the shelf, on the game
    // screen and in the shared line.
    const std::string code = boardcode::Write(Maker().Draft().Board());

    TapMaker("SaveButton");
    // A kept board is its code, a space and its shortest solution.
    EXPECT_EQ(Stored(), code + " " + std::to_string(proof.shortest));
    // A second save of the same board must add no second entry, only say so.
    TapMaker("SaveButton");
    EXPECT_EQ(Maker().noteText->GetText(), "MY BOARDS has it already.");
    EXPECT_EQ(Stored(), code + " " + std::to_string(proof.shortest));

    TapMaker("ShelfButton");
    ASSERT_TRUE(StepUntil([] { return Shelf().CurrentShowState() == ShowState::Show; }));
    ASSERT_EQ(Shelf().Rows().size(), 1u);
    // The shelf shows the code grouped for reading, while the store and the shared line hold it
    // plain.
    EXPECT_EQ(Shelf().Rows()[0].codeText->GetText(), CodeCompletePanel::Grouped(code));
    EXPECT_EQ(Shelf().Rows()[0].infoText->GetText(), "3 COLOURS, 5 TUBES");
    TapInRow(Shelf().Rows()[0].play.Get());
    ASSERT_TRUE(ReachScene("Main"));
    ASSERT_EQ(Board().BoardCode(), code);
    Win();
    // The cast to a reference throws if another kind of panel is set as the level-complete panel,
    // so an ordinary win panel cannot pass here.
    auto& won =
        dynamic_cast<CodeCompletePanel&>(*Game::UIManager::Instance()->_levelCompletePanel.Get());
    ASSERT_TRUE(StepUntil([&] { return won.CurrentShowState() == ShowState::Show; }));
    EXPECT_EQ(ResourceManager::Heart(), 0);
    EXPECT_EQ(ResourceManager::Coins(), 120);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7);
    TapScreenButton("CodeCompletePanel/ContinueButton");
    ASSERT_TRUE(ReachScene("MainMenu"));

    // Back in a newly loaded menu, the shelf must still list the board, once: playing it neither
    // removed nor doubled it.
    OpenMaker();
    TapMaker("ShelfButton");
    ASSERT_TRUE(StepUntil([] { return Shelf().CurrentShowState() == ShowState::Show; }));
    ASSERT_EQ(Shelf().Rows().size(), 1u);
    TapInRow(Shelf().Rows()[0].share.Get());
    EXPECT_EQ(eng::Platform::Recording()->clipboard,
              "Tube Sort board I made: 3 colours, best " + std::to_string(proof.shortest) +
                  " moves. Can you sort it? - board code " + code);
    TapInRow(Shelf().Rows()[0].remove.Get());
    EXPECT_TRUE(Shelf().Rows().empty());
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Shelf().emptyText->GetText(), "No boards yet: make one and SAVE it.");
}

}  // namespace
