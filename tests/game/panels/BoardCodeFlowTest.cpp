// Boards brought as codes, through real taps: a code handed over at the start or pasted on the
// menu opens its board for free, its win pays nothing and moves no progress, SHARE hands on a
// line with the code, and a code that holds no board says why and opens nothing.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/panels/CodeCompletePanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/rules/BoardCode.h"
#include "game/rules/CanonicalBoard.h"
#include "game/rules/Deal.h"

namespace {

class BoardCodeFlowTest : public GameScreenTest {
protected:
    void TearDown() override {
        // The pending code is kept by the class, not by a menu object, so one left behind could be
        // opened by the next test's menu.
        MainMenu::BoardCodeEntry::SetPending({});
        GameScreenTest::TearDown();
    }
    static CodeCompletePanel& CodePanel() {
        return dynamic_cast<CodeCompletePanel&>(
            *Game::UIManager::Instance()->_levelCompletePanel.Get());
    }
    static MainMenu::BoardCodeEntry& Entry() {
        return *eng::App::Current()
                    .GetWorld()
                    .Find("MenuPanel")
                    ->GetComponent<MainMenu::BoardCodeEntry>();
    }
    bool ReachBoard(const std::string& code) {
        // Checking the code as well as the scene tells this board from one opened before;
        // Instance() may be null while no level is loaded, hence the test before its use.
        return StepUntil([&code] {
            const LevelManager* board = LevelManager::Instance();
            return eng::SceneManager::ActiveSceneName() == "Main" && board &&
                   board->BoardCode() == code && !Cover().Showing();
        });
    }
    void PressPaste() {
        // Control goes down before V and both are still held for the Step that reads them;
        // releasing them keeps later input clear of the shortcut.
        eng::Input::FeedKeyDown(eng::KeyCode::Control);
        eng::Input::FeedKeyDown(eng::KeyCode::V);
        Step();
        eng::Input::FeedKeyUp(eng::KeyCode::V);
        eng::Input::FeedKeyUp(eng::KeyCode::Control);
    }

    const Level level_ = deal::DealLevel(44, 6, 2);
    // Built from level_, so it has to be declared after it: members are initialised in declaration
    // order.
    const std::string code_ = boardcode::Write(level_);
};

TEST_F(BoardCodeFlowTest, ACodeFromTheStartIsPlayedFreeAndItsWinChangesNoProgress) {
    // With no heart to spend and known coins and progress, a charge, a payout or a counted level
    // would show as a change from 0, 120 and 7.
    ResourceManager::SetHeart(0);
    ResourceManager::SetCoins(120);
    ResourceManager::CompleteLevel(7);
    MainMenu::BoardCodeEntry::SetPending(code_);
    OpenMenu();
    ASSERT_TRUE(ReachBoard(code_));
    Step(2);
    EXPECT_EQ(ResourceManager::Heart(), 0);
    // The dealt level is arranged before its key is taken, so this compares with the canonical
    // form of the board and not with level_ as it was dealt.
    EXPECT_EQ(canonical::Key(Board().Level()), canonical::Key(canonical::Arrange(level_)));
    EXPECT_TRUE(Board().Free());
    EXPECT_FALSE(Panel()._skipButton->ActiveInHierarchy());
    EXPECT_EQ(Panel()._lvlCaption->GetText(), "TUBES");

    Win();
    ASSERT_TRUE(StepUntil([] { return CodePanel().CurrentShowState() == ShowState::Show; }));
    Step();
    EXPECT_EQ(ResourceManager::Coins(), 120);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7);
    EXPECT_EQ(ResourceManager::Heart(), 0);
    EXPECT_EQ(CodePanel().codeText->GetText(), CodeCompletePanel::Grouped(code_));
    EXPECT_EQ(CodePanel().movesText->GetText(), std::to_string(Board().MovesMade()) + " MOVES");

    TapScreenButton("CodeCompletePanel/ShareButton");
    const std::string& shared = eng::Platform::Recording()->clipboard;
    EXPECT_NE(shared.find("Tube Sort board: "), std::string::npos) << shared;
    EXPECT_NE(shared.find(code_), std::string::npos) << shared;
    EXPECT_EQ(CodePanel().noteText->GetText(), CodeCompletePanel::kShared);

    TapScreenButton("CodeCompletePanel/ContinueButton");
    EXPECT_TRUE(ReachScene("MainMenu"));
}

TEST_F(BoardCodeFlowTest, CtrlVPlaysTheClipboardsCodeAndABrokenOneSaysWhy) {
    OpenMenu();
    std::string typo = code_;
    // Z becomes Y and anything else becomes Z, so the last character always differs from the real
    // one.
    typo.back() = typo.back() == 'Z' ? 'Y' : 'Z';
    eng::Platform::Recording()->clipboard = typo;
    PressPaste();
    Step(3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    ASSERT_TRUE(Entry().messageText->gameObject()->ActiveSelf());
    EXPECT_EQ(Entry().messageText->GetText(), boardcode::Read(typo).error);

    // Spaces and a line break around the code, as copied text often has, must not stop it from
    // being read.
    eng::Platform::Recording()->clipboard = "  " + code_ + "\n";
    PressPaste();
    EXPECT_TRUE(ReachBoard(code_));
}

// A shipped level's SHARE hands on its number, the moves, the stars and its own board's code,
// which plays the same board.
TEST_F(BoardCodeFlowTest, ALevelsShareLineCarriesItsBoardsCode) {
    Play(12);
    WinAndOpenPanel();
    TapScreenButton("LevelCompletePanel/ShareButton");
    const std::string shared = eng::Platform::Recording()->clipboard;
    const std::string prefix =
        "Tube Sort level 12: " + std::to_string(Board().MovesMade()) + " moves";
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the prefix.
    EXPECT_EQ(shared.rfind(prefix, 0), 0u) << shared;
    // Takes what follows the last space, so the code has to end the line and hold no space itself.
    const std::string code = shared.substr(shared.rfind(' ') + 1);
    const boardcode::ReadResult read = boardcode::Read(code);
    ASSERT_TRUE(read.board) << shared;
    EXPECT_EQ(canonical::Key(read.board->level),
              canonical::Key(canonical::Arrange(Board().Level())));
}

}  // namespace
