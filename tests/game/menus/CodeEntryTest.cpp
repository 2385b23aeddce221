// ENTER CODE on the menu, through real taps and keys: a code typed wrongly says why under the
// field and starts nothing; a code pasted in plays its board for free.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Input.h"
#include "engine/platform/PlatformServices.h"
#include "game/menus/CodeEntryPanel.h"
#include "game/rules/BoardCode.h"
#include "game/rules/Deal.h"

namespace {

class CodeEntryTest : public MenuTest {
protected:
    void TearDown() override {
        // Clears keys, text and typing focus before the base fixture is torn down, so that input
        // from one test does not reach the next.
        eng::Input::Reset();
        MenuTest::TearDown();
    }
    static MainMenu::CodeEntryPanel& Entry() {
        // The lookup must also find the panel while it is inactive, because tests wait on Entry()
        // for the panel to switch itself off.
        return *eng::App::Current()
                    .GetWorld()
                    .Find("MenuCanvas")
                    ->GetComponentInChildren<MainMenu::CodeEntryPanel>(true);
    }
    void OpenEntry() {
        Tap("MenuPanel/CodeButton");
        ASSERT_TRUE(StepUntil([] { return Entry().CurrentShowState() == ShowState::Show; }));
    }
    void Key(eng::KeyCode key, bool control = false) {
        eng::Input::FeedKeyDown(key, control);
        Step();
        eng::Input::FeedKeyUp(key);
    }

    // Built from fixed deal arguments, so each run types the same code.
    const std::string code_ = boardcode::Write(deal::DealLevel(91, 5, 2));
};

TEST_F(CodeEntryTest, AWrongCodeSaysWhyUnderTheFieldAndAPastedOnePlaysFree) {
    ResourceManager::SetHeart(2);
    OpenMenu();
    OpenEntry();
    ASSERT_TRUE(Entry().field->Focused()) << "the field has the keyboard as the panel opens";

    std::string typo = code_;
    // Swaps the third character for Z, or for Y if it is Z already, so the typed code is certain
    // to differ from the real one.
    typo[2] = typo[2] == 'Z' ? 'Y' : 'Z';
    eng::Input::FeedText(typo);
    Step();
    Tap("CodeEntryPanel/PlayButton");
    Step(3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    // The expected sentence comes from the code reader itself, so rewording it does not break the
    // test; the next line rules out two empty strings matching.
    EXPECT_EQ(Entry().messageText->GetText(), boardcode::Read(typo).error);
    EXPECT_FALSE(Entry().messageText->GetText().empty());

    // Editing the code clears the sentence; Ctrl+V and Enter play it.
    for (size_t i = 0; i < typo.size(); ++i) Key(eng::KeyCode::Backspace);
    EXPECT_EQ(Entry().field->Value(), "");
    EXPECT_EQ(Entry().messageText->GetText(), "");
    eng::Platform::Recording()->clipboard = code_;
    Key(eng::KeyCode::V, true);
    Key(eng::KeyCode::Return);
    ASSERT_TRUE(ReachScene("Main"));
    ASSERT_NE(LevelManager::Instance(), nullptr);
    // The board gives back the very code that was pasted, which shows that this deal was loaded
    // and not a catalogue level.
    EXPECT_EQ(LevelManager::Instance()->BoardCode(), code_);
    // Still the 2 set at the start: a board played from a code costs no heart.
    EXPECT_EQ(ResourceManager::Heart(), 2);
    EXPECT_FALSE(eng::Input::Typing()) << "the menu's field let go of the keyboard";
}

TEST_F(CodeEntryTest, EscapeOrATapBesideThePanelClosesItAndAnEmptyCodeAsksForOne) {
    OpenMenu();
    OpenEntry();
    Tap("CodeEntryPanel/PlayButton");
    EXPECT_EQ(Entry().messageText->GetText(), boardcode::Read("").error);
    Key(eng::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return !Entry().gameObject()->ActiveSelf(); }));
    EXPECT_FALSE(eng::Input::Typing());
    // Escape closes the entry panel alone and leaves the menu beneath it open.
    EXPECT_TRUE(World().Find("MenuCanvas")->Find("MenuPanel")->ActiveSelf());

    OpenEntry();
    // A screen point outside the panel, used to show that a tap beside it closes it just as Escape
    // does.
    TapScreen({30, 1400});
    ASSERT_TRUE(StepUntil([] { return !Entry().gameObject()->ActiveSelf(); }));
    EXPECT_FALSE(eng::Input::Typing());
}

}  // namespace
