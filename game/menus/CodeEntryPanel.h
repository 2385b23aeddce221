#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowHidable.h"
#include "game/ui/TextField.h"

namespace MainMenu {

/// ENTER CODE: a field for a board code typed in or pasted. PLAY (or Enter) plays the board
/// as a code handed to the game does; a code that holds no board shows the reader's sentence
/// under the field and the panel stays. Opening it gives the field the keyboard.
class CodeEntryPanel : public ShowHidable {
public:
    /// What the field lets through: letters (as capitals), digits, spaces and dashes.
    static char KeepCodeCharacter(char c);

    // Set where the panel is built.
    eng::Handle<TextField> field;
    eng::Handle<eng::ui::Text> messageText;

    void OnClickPlay();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Say(const std::string& message);
};

}  // namespace MainMenu
