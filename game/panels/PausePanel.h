#pragma once
#include "game/ui/ShowHidable.h"

/// The in-game menu, an overlay over the board (which keeps running): back to the main menu,
/// or close it and play on. One for the whole run, in the shared UI.
class PausePanel : public ShowHidable {
public:
    static constexpr const char* kMenuScene = "MainMenu";
    /// Speed of the loading cover on the way to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    void OnClickCloseButton();
    /// Leaves the level for the main menu; the heart spent on it is not returned.
    void OnClickMenuButton();
};
