/*
 * Hands the picked mode to the menu's level grid as a one-mode list, then shows the grid.
 */
#include "game/menus/GameModePanel.h"

#include "game/menus/UIManager.h"

namespace MainMenu {

void GameModePanel::OnClickButton(int mode) {
    UIManager* menu = UIManager::Instance();
    ::LevelsPanel* levels = menu ? menu->LevelsPanel() : nullptr;
    if (!levels) return;
    levels->SetGameMode(GameMode(mode), true);
    levels->Show(true);
}

}  // namespace MainMenu
