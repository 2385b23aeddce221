#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class TextField;
namespace MainMenu {
class CodeEntryPanel;
}

/// The menu's ENTER CODE panel: a field for a board code, the line under it for what is wrong
/// with a code, and PLAY.
namespace CodeEntryScreen {

/// Built inactive under `canvas`.
MainMenu::CodeEntryPanel* Build(eng::GameObject* canvas);

/// A text field: a dark box with its label, the field on the box, a tap on it gives it the
/// keyboard.
TextField* Field(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor, eng::Vec2 pos,
                 eng::Vec2 size, float fontSize);

}  // namespace CodeEntryScreen
