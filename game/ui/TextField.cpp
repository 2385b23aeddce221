/*
 * A one-line text input drawn through a label. Focus and Blur switch the engine's typing mode and
 * the device's text input together. While focused, Update gathers the frame's input, passes it
 * through Append's filter and length limit, reports a change, redraws, and last handles submit or
 * cancel.
 */
#include "game/ui/TextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"

namespace {

// Half a blink of the caret, in seconds.
constexpr float kCaretHalfPeriod = 0.5f;

char KeepPrintable(char c) {
    // Bytes of multi-byte characters fail this test whether char is signed or not, so only
    // printable ASCII stays.
    return c >= ' ' && c < 127 ? c : '\0';
}

eng::RectF WhereOnScreen(const eng::Component& field) {
    const auto* rect = field.gameObject()->GetComponent<eng::ui::RectTransform>();
    return rect ? rect->ScreenRect() : eng::RectF{};
}

}  // namespace

void TextField::SetValue(const std::string& text) {
    const std::string before = text_;
    text_.clear();
    Append(text);
    Show();
    // Compares the filtered text, so a value that ends up the same raises no onChange.
    if (text_ != before && onChange) onChange(text_);
}

void TextField::Focus() {
    if (focused_) return;
    focused_ = true;
    caretOn_ = true;
    caretClock_ = 0;
    eng::Input::SetTyping(true);
    eng::Platform::Services().StartTextInput(text_, WhereOnScreen(*this));
    Show();
}

void TextField::Blur() {
    // Without this check, disabling an unfocused field would end the typing of another one.
    if (!focused_) return;
    focused_ = false;
    eng::Input::SetTyping(false);
    eng::Platform::Services().StopTextInput();
    Show();
}

void TextField::OnDisable() {
    Blur();
}

bool TextField::Append(const std::string& text) {
    bool added = false;
    for (const char c : text) {
        // Dropped characters use up no room: with maxLength 3 and the default filter, "a", a
        // newline and "bcd" give "abc".
        if (text_.size() >= maxLength) break;
        const char kept = keep ? keep(c) : KeepPrintable(c);
        if (kept == '\0') continue;
        text_ += kept;
        added = true;
    }
    return added;
}

void TextField::Update() {
    if (!focused_) return;
    eng::PlatformServices& device = eng::Platform::Services();
    // The device's box (where it keeps one) hands over its changes during this call.
    device.StartTextInput(text_, WhereOnScreen(*this));
    const std::string before = text_;
    if (const auto& whole = eng::Input::TextReplaced()) {
        text_.clear();
        Append(*whole);
    }
    if (!device.KeepsOwnTextBox()) {
        Append(eng::Input::TextTyped());
        // Removes one byte, which is a whole character as long as the filter lets only ASCII
        // through.
        if (eng::Input::GetKeyDown(eng::KeyCode::Backspace) && !text_.empty()) text_.pop_back();
        if (eng::Input::GetKeyDownWithControl(eng::KeyCode::V)) Append(device.ClipboardText());
    }
    // One comparison covers all of the frame's edits, so onChange runs at most once here, and
    // before onSubmit sees the text.
    if (text_ != before) {
        caretOn_ = true;
        caretClock_ = 0;
        if (onChange) onChange(text_);
    } else if ((caretClock_ += eng::Time::UnscaledDeltaTime()) >= kCaretHalfPeriod) {
        caretClock_ = 0;
        caretOn_ = !caretOn_;
    }
    Show();
    // Neither key ends the focus here; a handler that wants that calls Blur. Return wins if both
    // arrive in one frame.
    if (eng::Input::GetKeyDown(eng::KeyCode::Return)) {
        if (onSubmit) onSubmit(text_);
    } else if (eng::Input::GetKeyDown(eng::KeyCode::Escape) ||
               eng::Input::GetKeyDown(eng::KeyCode::Back)) {
        if (onCancel) onCancel();
    }
}

void TextField::Show() {
    if (!label) return;
    // The caret's place is kept while it is off, so the text does not shift as it blinks.
    const std::string caret = !focused_ ? "" : caretOn_ ? "|" : " ";
    // The prompt is drawn without a caret, even while focused.
    if (text_.empty()) {
        label->SetText(prompt);
        label->SetColor(promptColor);
    } else {
        label->SetText(text_ + caret);
        label->SetColor(textColor);
    }
}
