/*
 * Plays the game screen's buttons through taps and keys and checks what they cost and what they
 * leave on the board. Tests set coins, hearts or undos in ResourceManager, start a level with Play
 * or PlayBoard, then read the panel, the offer and the board's undo stack. Starting a level spends
 * a heart and sets the undos to two, so the order of setup and start matters. A restart or skip
 * replaces the LevelManager, so those tests step until the new one is there before they read the
 * board again.
 */
#include <gtest/gtest.h>
#include <ostream>

#include "engine/core/Input.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/ui/PopUpPanel.h"

namespace {

using GamePlayPanelTest = GameScreenTest;

std::string Label(const eng::Handle<eng::ui::Text>& t) {
    return t->GetText();
}

PopUpPanel& Ask() {
    return *SharedUIManager::PopUpPanel();
}

TEST_F(GamePlayPanelTest, EveryLevelStartsWithTwoUndosAndShowsItsNumberInTwoDigits) {
    struct Case {
        // Two digits are the least width: 7 becomes 07 while 123 is shown whole. The stored undos,
        // 0 or 5, are replaced by 2 at the start.
        int storedUndo, level;
        const char* label;
        bool hint;
    } cases[] = {
        {0, 1, "01", true}, {1, 7, "07", false}, {5, 12, "12", false}, {0, 123, "123", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ResourceManager::SetUndo(c.storedUndo);
        Play(c.level);
        EXPECT_EQ(ResourceManager::Undo(), 2);
        EXPECT_EQ(Label(Panel()._undoTxt), "02");
        EXPECT_EQ(Label(Panel()._lvlTxt), c.label);
        EXPECT_EQ(Panel()._lvlTutorial->ActiveSelf(), c.hint) << "the hint is for level 1 only";
    }
}

TEST_F(GamePlayPanelTest, UndoIsOffUntilThereIsAMoveToTakeBack) {
    PlayBoard({{0, 1}, {1}, {}}, 4);
    EXPECT_FALSE(Panel()._undoBtn->Interactable());
    // The tap goes to the button's place on the screen, so it is input like any other and the idle
    // button has to ignore it.
    const auto at =
        Panel()._undoBtn->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    TapScreen(at.Center());
    EXPECT_EQ(ResourceManager::Undo(), 2) << "a tap on the idle button spends nothing";
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
    Move(0, 2);
    EXPECT_TRUE(Panel()._undoBtn->Interactable());
}

// REDO stands on UNDO only while a move taken back can be made again; it costs nothing, and
// a new move ends it.
TEST_F(GamePlayPanelTest, RedoMakesAnUndoneMoveAgainForFreeUntilANewMove) {
    ResourceManager::SetCoins(100);
    // The last number in a tube is its top ball: Move(0, 1) puts 2 on 2, then Move(0, 2) puts 1 on
    // 1, leaving 0 alone in the first tube.
    PlayBoard({{0, 1, 2}, {2}, {1}, {}, {0, 3}}, 6);
    eng::GameObject* redo = Panel()._redoBtn->gameObject();
    EXPECT_FALSE(redo->ActiveInHierarchy());
    Move(0, 1);
    Move(0, 2);
    const auto played = Board().Board().Columns();
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    Step();
    EXPECT_TRUE(redo->ActiveInHierarchy());
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    Step();
    ASSERT_TRUE(Board().UndoStack().empty());
    EXPECT_FALSE(Panel()._undoBtn->Interactable());

    TapScreenButton("GamePlayPanel/Boosters/UndoButton/RedoButton");
    TapScreenButton("GamePlayPanel/Boosters/UndoButton/RedoButton");
    Step(40);
    EXPECT_EQ(Board().Board().Columns(), played);
    // The columns are the state of the rules; this checks that the balls in the holders on the
    // screen agree with it.
    for (std::size_t i = 0; i < played.size(); ++i)
        EXPECT_EQ(Board().Holders()[i]->Balls().size(), played[i].values.size()) << i;
    EXPECT_EQ(Board().UndoStack().size(), 2u) << "each can be taken back again";
    EXPECT_EQ(ResourceManager::Undo(), 0) << "no charge back, none spent";
    EXPECT_EQ(ResourceManager::Coins(), 100);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
    EXPECT_EQ(Board().MovesMade(), 2) << "a move made again counts once";
    EXPECT_FALSE(redo->ActiveInHierarchy());

    // A new move after an undo ends the REDO.
    ResourceManager::SetUndo(1);
    // The charge was set in the store and not through the panel, so the panel is asked to show it
    // again.
    Panel().UpdateUndoText();
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    Step();
    ASSERT_TRUE(redo->ActiveInHierarchy());
    // The undo put 1 back on the first tube; this move sends it to the empty tube instead, so the
    // undone move no longer fits the board.
    Move(0, 3);
    Step();
    EXPECT_FALSE(redo->ActiveInHierarchy());
}

TEST_F(GamePlayPanelTest, AfterTwoUndosTheOfferRestoresTwoChargesWithoutUndoing) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "coins");
        // Set again in each round, since the coin round takes 100: 150 ends as 50 there, and the
        // video round leaves 150.
        ResourceManager::SetCoins(150);
        PlayBoard({{0, 1, 2}, {2}, {1}, {}, {0, 3}}, 6);
        Move(0, 1);
        Move(0, 2);
        Move(0, 3);
        TapScreenButton("GamePlayPanel/Boosters/UndoButton");
        // Three moves less two undos leave one on the stack, and it must still be there after the
        // third tap and after the payment.
        TapScreenButton("GamePlayPanel/Boosters/UndoButton");
        EXPECT_EQ(Label(Panel()._undoTxt), "00");
        ASSERT_EQ(Board().UndoStack().size(), 1u);

        TapScreenButton("GamePlayPanel/Boosters/UndoButton");
        ASSERT_TRUE(OfferShows("GET UNDOS"));
        EXPECT_EQ(Offer().data->Description, "Watch a video or pay coins to get 2\u00A0undos");
        EXPECT_EQ(Offer().data->Icon, 1);
        EXPECT_EQ(Offer().data->Coins, 100);
        EXPECT_EQ(Board().UndoStack().size(), 1u) << "the third tap undoes nothing";
        if (video)
            PayWithVideo();
        else
            PayWithCoins();
        EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
        EXPECT_EQ(ResourceManager::Coins(), video ? 150 : 50);
        EXPECT_EQ(Label(Panel()._undoTxt), "02");
        EXPECT_EQ(Board().UndoStack().size(), 1u);
    }
}

// A reset spends a heart, so with none left RESET sells hearts first and takes nothing for a
// restart that could not happen; the level and its moves stay.
TEST_F(GamePlayPanelTest, ResetWithoutHeartsOpensTheHeartOfferAndChargesNothing) {
    ResourceManager::SetCoins(1000);
    // Starting the level takes this one heart, so the board is played with none left.
    ResourceManager::SetHeart(1);
    PlayBoard({{0, 1, 1}, {0}, {}}, 8);
    ASSERT_EQ(ResourceManager::Heart(), 0);
    // A handle turns false once its object is destroyed, so it shows later whether the level was
    // left.
    const eng::Handle<LevelManager> level(&Board());
    Move(0, 2);
    TapScreenButton("GamePlayPanel/Boosters/ResetButton");
    ASSERT_TRUE(OfferShowsHearts()) << "the reset is not sold without a heart";
    PayWithCoins();
    Step(3);
    EXPECT_EQ(ResourceManager::Coins(), 1000 - Economy::kHeartPrice) << "only the hearts paid";
    EXPECT_EQ(ResourceManager::Heart(), Economy::kHeartsPerOffer);
    ASSERT_TRUE(level) << "the level was not left";
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(Board().UndoStack().size(), 1u) << "the move made is still there";

    // With a heart, the same button sells the reset and says what it spends.
    TapScreenButton("GamePlayPanel/Boosters/ResetButton");
    ASSERT_TRUE(OfferShows("RESET LEVEL"));
    EXPECT_EQ(Offer().data->Description,
              "Watch a video or pay coins to start the level again (uses\u00A01\u00A0heart)");
    EXPECT_EQ(Offer().data->hint, "* Level Restart Required On Heart.");
    EXPECT_EQ(Offer().data->Icon, 3);
}

TEST_F(GamePlayPanelTest, PaidResetWithHeartsRestartsTheLevelFromItsStart) {
    ResourceManager::SetCoins(300);
    PlayBoard({{0, 1, 1}, {0}, {}}, 9);
    // Set after the start, which spends a heart as well; the restart then takes 2 to 1.
    ResourceManager::SetHeart(2);
    const Level level = Board().Level();
    const eng::Handle<LevelManager> before(&Board());
    Move(0, 2);
    TapScreenButton("GamePlayPanel/Boosters/ResetButton");
    PayWithCoins();
    // Both conditions are needed: the old level has to be gone and the new one in place, or the
    // checks could read the board being left.
    ASSERT_TRUE(StepUntil([&] { return !before && LevelManager::Instance(); }));
    Step(2);
    EXPECT_EQ(ResourceManager::Heart(), 1);
    EXPECT_EQ(ResourceManager::Coins(), 200);
    EXPECT_EQ(Board().LevelNo(), 9);
    EXPECT_EQ(Board().Level(), level);
    ASSERT_EQ(Board().Holders().size(), 3u);
    EXPECT_EQ(Board().Holders()[0]->Balls().size(), 3u) << "back to the first layout";
    EXPECT_TRUE(Board().UndoStack().empty());
}

TEST_F(GamePlayPanelTest, SkipCountsTheLevelAndNeverLowersTheProgress) {
    struct Case {
        // Skipping level 3 keeps 5 when 5 are done and raises 2 to 3: the larger of the two
        // counts.
        int completed, level, after;
    } cases[] = {{5, 3, 5}, {2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Written straight to the stored key because the second case has to start from 2 after the
        // first one ended at 5.
        PrefManager::Set(keys::AllLevelComplete, c.completed);
        // Three hearts: this start takes one and the start of the next level another, which leaves
        // 1.
        Play(c.level, 3);
        const int clicks = Clicks();
        TapScreenButton("GamePlayPanel/SkipButton");
        EXPECT_EQ(Clicks(), clicks) << "skip plays no click";
        ASSERT_TRUE(StepUntil([] { return Ask().CurrentShowState() == ShowState::Show; }));
        TapInRow(Ask()._buttons[1].Get());
        EXPECT_EQ(ResourceManager::GetCompletedLevel(), c.after);
        ASSERT_TRUE(ReachGame(c.level + 1));
        EXPECT_EQ(ResourceManager::Heart(), 1);
    }
}

TEST_F(GamePlayPanelTest, SkipAsksFirstAndNoKeepsTheLevelAndItsHeart) {
    PrefManager::Set(keys::AllLevelComplete, 2);
    Play(3, 3);
    Move(0, 1);
    const std::size_t moves = Board().UndoStack().size();
    TapScreenButton("GamePlayPanel/SkipButton");
    ASSERT_TRUE(Ask().Showing());
    EXPECT_EQ(Ask().MViewModel().Title, "SKIP LEVEL?");
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 2) << "nothing happens before the answer";
    ASSERT_TRUE(StepUntil([] { return Ask().CurrentShowState() == ShowState::Show; }));
    // The pop-up's veil keeps the board from taking the tap under the button.
    TapInRow(Ask()._buttons[0].Get());
    ASSERT_TRUE(StepUntil([] { return !Ask().Showing(); }));
    // Thirty frames give a scene change started by mistake time to show.
    Step(30);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(Board().LevelNo(), 3);
    EXPECT_EQ(Board().UndoStack().size(), moves) << "the board is as it was";
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 2);
    EXPECT_EQ(ResourceManager::Heart(), 2);
}

TEST_F(GamePlayPanelTest, HelpStartsAfterThreeSecondsAndTheExtraTubeStopsIt) {
    ResourceManager::SetCoins(100);
    PlayBoard({{0, 1}, {0, 1}, {}}, 10);
    auto& help = Panel();
    // At 60 frames a second the three seconds are 180 frames: 150 is still short of them and 190
    // is past.
    Step(150);
    EXPECT_FALSE(help.isHelp);
    Step(40);
    ASSERT_TRUE(help.isHelp);
    EXPECT_TRUE(help.helpAnimator->GetBool("Help"));

    TapScreenButton("GamePlayPanel/Boosters/AddTubeButton");
    ASSERT_TRUE(OfferShows("ADD TUBE"));
    EXPECT_EQ(Offer().data->Description, "Watch a video or pay coins to get an extra tube");
    EXPECT_EQ(Offer().data->Icon, 2);
    PayWithCoins();
    EXPECT_EQ(Board().Holders().size(), 4u);
    EXPECT_EQ(ResourceManager::Coins(), 0);
    EXPECT_FALSE(help.isHelp);
    EXPECT_FALSE(help.helpAnimator->GetBool("Help"));
    // The wait starts again at the purchase, so 185 frames are enough.
    Step(185);
    EXPECT_TRUE(help.isHelp) << "it comes back three seconds later";
}

TEST_F(GamePlayPanelTest, TheHKeyAddsAnEmptyHolderForNothing) {
    // 40 coins are less than the 100 an extra tube costs, so the holder cannot have come from a
    // purchase.
    ResourceManager::SetCoins(40);
    PlayBoard({{0, 1}, {1, 0}, {}}, 10);
    PressKey(eng::KeyCode::H);
    EXPECT_EQ(Board().Holders().size(), 4u);
    EXPECT_EQ(ResourceManager::Coins(), 40);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
}

TEST_F(GamePlayPanelTest, MenuButtonOpensThePausePanel) {
    Play(2);
    TapScreenButton("GamePlayPanel/MenuButton");
    EXPECT_TRUE(SharedPanels::PausePanel()->Showing());
}

}  // namespace
