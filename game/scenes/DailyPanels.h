#pragma once
#include "engine/core/GameObject.h"

class DailyCompletePanel;
namespace MainMenu {
class DailyButton;
}

/// The daily puzzle's parts of the scenes: its button on the menu and its panel on the game
/// screen, as a scene editor would place them.
namespace DailyPanels {

/// The DAILY button with its streak line, on the menu panel `root`.
MainMenu::DailyButton* BuildMenuButton(eng::GameObject* root);
/// The panel of a won daily puzzle, built inactive on the game screen's canvas.
DailyCompletePanel* BuildCompletePanel(eng::GameObject* canvas);

}  // namespace DailyPanels
