#pragma once
#include "engine/core/GameObject.h"

namespace MainMenu {
class MakerPanel;
class MadeBoardsPanel;
}  // namespace MainMenu

/// The board maker's two panels on the menu: the table (counts, seed, tubes, palette, the
/// solver's answer, PLAY, SAVE, SHARE) and MY BOARDS, the list of boards kept.
namespace MakerScreen {

struct Panels {
    MainMenu::MakerPanel* maker = nullptr;
    MainMenu::MadeBoardsPanel* shelf = nullptr;
};

/// Both built inactive under `canvas`; MY BOARDS opens over the maker.
Panels Build(eng::GameObject* canvas);

}  // namespace MakerScreen
