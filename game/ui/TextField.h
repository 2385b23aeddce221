#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

/// A one-line text box for the player to type into: it shows what is typed (or a grey prompt
/// while empty) on its label, with a blinking caret while it has the keyboard. Typed text,
/// Backspace and Ctrl+V (the clipboard's text) edit it, Enter hands it to `onSubmit`, Escape
/// to `onCancel`. Only what `keep` lets through is taken, up to `maxLength` characters. While
/// it has the keyboard the device is asked for one (a phone's keyboard, the browser's input
/// box) and the game's key shortcuts keep out of the way.
class TextField : public eng::Component {
public:
    /// The label that shows the text; set where the field is built.
    eng::Handle<eng::ui::Text> label;
    /// Shown while the field is empty.
    std::string prompt;
    eng::Color textColor = eng::Color::White();
    eng::Color promptColor{1, 1, 1, 0.5f};
    std::size_t maxLength = 100;
    /// The characters the field takes, each turned into what it stores (upper case, say);
    /// '\0' drops it. Everything printable by default.
    std::function<char(char)> keep;
    std::function<void(const std::string&)> onSubmit;
    std::function<void()> onCancel;
    /// Each change of the text.
    std::function<void(const std::string&)> onChange;

    const std::string& Value() const { return text_; }
    void SetValue(const std::string& text);
    /// Takes or lets go of the keyboard.
    void Focus();
    void Blur();
    bool Focused() const { return focused_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Adds what `keep` takes of `text`, up to the length; true when something was added.
    bool Append(const std::string& text);
    void Show();
    std::string text_;
    bool focused_ = false;
    bool caretOn_ = false;
    float caretClock_ = 0;
};
