#pragma once
#include "engine/core/GameObject.h"

namespace MainMenu {
class GameModePanel;
class MenuPanel;
}  // namespace MainMenu
class LevelsPanel;

/// The menu scene: the background, the title with a row of sorted tubes, quick play, the
/// level grid, the mode choice and the store links, over which the shared top bar shows in
/// menu mode. What a scene editor would hold for this scene is written down here.
namespace MenuScene {

inline constexpr const char* kName = "MainMenu";

/// Cells of the level grid and the gap between them: four tiles to a row, rows 217 tall.
inline constexpr float kTileSize = 200;
inline constexpr float kTileGap = 17;
inline constexpr int kGridColumns = 4;

/// Builds the scene into the current world; registered under kName.
void Build();

/// The level grid's tile: a locked base, the open face, the completed face with its check,
/// the number and the lock.
eng::GameObject* MakeLevelTile(eng::GameObject* parent);
/// The level grid in its frame, built inactive under `canvas`.
LevelsPanel* BuildLevelsPanel(eng::GameObject* canvas);
/// The mode choice, built inactive under `canvas`.
MainMenu::GameModePanel* BuildGameModePanel(eng::GameObject* canvas);

}  // namespace MenuScene
