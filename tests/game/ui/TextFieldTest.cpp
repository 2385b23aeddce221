// The text field through the keyboard's own events: typed text, Backspace, Ctrl+V, Enter and
// Escape, the device's box handing over its whole text, and what focus asks of the device.
#include "game/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/CodeEntryPanel.h"
#include "support/EngineFixture.h"

namespace {

// Feeds events into the engine's input and reads the field after a frame has run. Submitted texts
// are kept in a list and cancels in a count, so a repeated call shows up as well as a missing one.
class TextFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::ui::Canvas>();
        auto* box = eng::ui::CreateUiObject("Field", canvas);
        // The field needs a real size, because a later test expects the device to be told a width
        // above zero.
        box->GetComponent<eng::ui::RectTransform>()->SetSizeDelta({600, 100});
        field_ = box->AddComponent<TextField>();
        field_->label = box->AddComponent<eng::ui::Text>();
        field_->prompt = "TYPE HERE";
        field_->maxLength = 8;
        // The filter is the one used for entering codes, so the expected texts below follow what a
        // code may contain.
        field_->keep = MainMenu::CodeEntryPanel::KeepCodeCharacter;
        field_->onSubmit = [this](const std::string& t) { submitted_.push_back(t); };
        field_->onCancel = [this] { ++cancelled_; };
        Step();
    }
    void TearDown() override {
        // The input state is shared by the whole program, so it is cleared here to keep keys and
        // focus from reaching the next test.
        eng::Input::Reset();
        EngineTest::TearDown();
    }
    // One frame with a key that goes down and comes up again.
    void Key(eng::KeyCode key, bool control = false) {
        // The release is fed after the frame, so the field sees the key go down in this frame and
        // come up in a later one.
        eng::Input::FeedKeyDown(key, control);
        Step();
        eng::Input::FeedKeyUp(key);
    }
    void Type(const std::string& text) {
        eng::Input::FeedText(text);
        Step();
    }
    static eng::RecordingPlatformServices& Device() { return *eng::Platform::Recording(); }

    TextField* field_ = nullptr;
    std::vector<std::string> submitted_;
    int cancelled_ = 0;
};

TEST_F(TextFieldTest, TypingBackspaceAndPasteEditTheTextThroughTheFilterAndTheLength) {
    field_->Focus();
    Type("ab-1");
    EXPECT_EQ(field_->Value(), "AB-1") << "letters are taken as capitals";
    // Characters are judged one by one: x and y are kept although the tab and the question mark
    // between them are dropped.
    Type("x\t?y");
    EXPECT_EQ(field_->Value(), "AB-1XY") << "a tab and a mark no code has are left out";
    Key(eng::KeyCode::Backspace);
    EXPECT_EQ(field_->Value(), "AB-1X");
    // Five of the eight places are taken, so the paste has room for three characters: the space, Q
    // and 7. The rest of the clipboard is lost.
    Device().clipboard = " q7\nr8s9";
    Key(eng::KeyCode::V, true);
    EXPECT_EQ(field_->Value(), "AB-1X Q7") << "the paste is cut at the field's length";
    // Ten presses on eight characters: the last two meet an empty field and must do nothing.
    for (int i = 0; i < 10; ++i) Key(eng::KeyCode::Backspace);
    EXPECT_EQ(field_->Value(), "");
    EXPECT_EQ(field_->label->GetText(), "TYPE HERE") << "the empty field shows its prompt";
    // Key events and typed text come separately, so a V key with neither Ctrl nor text adds
    // nothing.
    Key(eng::KeyCode::V);
    EXPECT_EQ(field_->Value(), "") << "V alone is no paste";
}

TEST_F(TextFieldTest, EnterSubmitsEscapeCancelsAndTheLabelShowsTheTextWithItsCaret) {
    field_->Focus();
    Type("k3");
    EXPECT_EQ(field_->label->GetText(), "K3|");
    Key(eng::KeyCode::Return);
    EXPECT_EQ(submitted_, std::vector<std::string>{"K3"});
    // There is no new Focus() after Enter, so this also shows that submitting leaves the keyboard
    // with the field.
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(cancelled_, 1);
    // The caret blinks at half a second and keeps its place meanwhile.
    Step(31);
    // Half a second is 30 frames. Even with the two key presses before it, the wait stays well
    // short of the next blink at 60.
    EXPECT_EQ(field_->label->GetText(), "K3 ");
}

TEST_F(TextFieldTest, WithoutTheKeyboardNothingIsTypedAndFocusAsksTheDeviceForOne) {
    // The field has not been focused yet, so both the text and the Enter must pass it by.
    Type("abc");
    Key(eng::KeyCode::Return);
    EXPECT_EQ(field_->Value(), "");
    EXPECT_TRUE(submitted_.empty());
    EXPECT_FALSE(eng::Input::Typing());

    field_->Focus();
    // Focus takes hold within the call, with no frame in between.
    EXPECT_TRUE(eng::Input::Typing()) << "the game's key shortcuts keep out of the way";
    EXPECT_TRUE(Device().textInput);
    EXPECT_GT(Device().textInputAt.w, 0) << "the device learns where the field is";
    // Hiding the object is enough: nobody takes the focus away by hand, and the keyboard is
    // released before another frame runs.
    field_->gameObject()->SetActive(false);
    EXPECT_FALSE(eng::Input::Typing()) << "a hidden field lets go of the keyboard";
    EXPECT_FALSE(Device().textInput);
}

// A device that keeps its own box (the browser's input) hands over its whole text: typed
// keys and Backspace are then that box's, and would count twice here.
TEST_F(TextFieldTest, TheDevicesOwnBoxReplacesTheWholeText) {
    // Still a recording device, differing in one answer: it claims a text box of its own.
    class BoxDevice : public eng::RecordingPlatformServices {
    public:
        using RecordingPlatformServices::RecordingPlatformServices;
        bool KeepsOwnTextBox() const override { return true; }
    };
    // Installed before Focus(), so the field deals with this device from the start.
    eng::Platform::SetServices(std::make_unique<BoxDevice>("id", "."));
    field_->Focus();
    // Both events arrive in the same frame, and the typed letters must not show up before or after
    // the handed-over text.
    eng::Input::FeedText("zz");
    eng::Input::FeedTextReplaced("ab cd");
    Step();
    EXPECT_EQ(field_->Value(), "AB CD");
    Key(eng::KeyCode::Backspace);
    eng::Input::FeedText("q");
    Step();
    EXPECT_EQ(field_->Value(), "AB CD");
    // A shorter text replaces the longer one, so characters deleted in the device's box disappear
    // here too.
    eng::Input::FeedTextReplaced("ab");
    Step();
    EXPECT_EQ(field_->Value(), "AB");
    // The services are shared by the whole program, so the box device is taken out before other
    // tests run.
    eng::Platform::SetServices(nullptr);
}

}  // namespace
