#pragma once
#include "game/ui/ShowHidable.h"

namespace MainMenu {

/// The choice of difficulty mode; a choice opens the level grid.
class GameModePanel : public ShowHidable {
public:
    /// A mode button: remembers `mode` (a GameMode value) in the grid and opens it.
    void OnClickButton(int mode);
};

}  // namespace MainMenu
