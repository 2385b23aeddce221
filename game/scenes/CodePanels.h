#pragma once
#include "engine/core/GameObject.h"

class CodeCompletePanel;

/// The game screen's parts for a board a player brought as a code, as a scene editor would
/// place them.
namespace CodePanels {

/// The panel of a won brought board, built inactive on the game screen's canvas.
CodeCompletePanel* BuildCompletePanel(eng::GameObject* canvas);

}  // namespace CodePanels
