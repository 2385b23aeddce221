#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace MainMenu {

/// Boards that players bring as codes, on the menu: Ctrl+V plays the code on the clipboard,
/// and a code handed to the game at its start (a command-line option, a link's address) is
/// played as soon as the menu is free to. A code that holds no board says why on the menu's
/// message line and starts nothing.
class BoardCodeEntry : public eng::Component {
public:
    /// Seconds a message stays on the line.
    static constexpr float kMessageSeconds = 4;

    /// A code to play once the menu is up and the first start's question is answered.
    static void SetPending(std::string code);
    static const std::string& Pending();

    /// Plays `text` as a board code, or shows why it cannot.
    void Play(const std::string& text);

    // Set where the menu is built.
    eng::Handle<eng::ui::Text> messageText;

protected:
    void Update() override;

private:
    void Say(const std::string& message);
    float messageLeft_ = 0;
};

}  // namespace MainMenu
