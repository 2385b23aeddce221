#pragma once
#include <vector>

#include "engine/core/GameObject.h"

class WayShowPanel;

/// The game screen's SHOW controls, as a scene editor would place them: the SHOW button on
/// the dead-end notice, and the line and the PAUSE, STEP and DONE buttons that stand in the
/// boosters' place while a way plays.
namespace WayShowBar {

struct Built {
    WayShowPanel* panel = nullptr;
    /// The row of controls, laid out as the booster row is; `along` is each button's place
    /// along it.
    eng::GameObject* row = nullptr;
    std::vector<float> along;
    /// The line over the controls, where the notice stands.
    eng::GameObject* line = nullptr;
};

/// Builds the controls on `root` (the game-play overlay) and the SHOW button on `notice`;
/// `aside` is what stands aside while a way plays.
Built Build(eng::GameObject* root, eng::GameObject* notice, eng::Vec2 lineSize,
            eng::Vec2 buttonSize, std::vector<eng::GameObject*> aside);

/// The SHOW button of a win panel's foot, `x` from the middle: the way from the level's
/// start, with the panel standing aside meanwhile.
void ShowButton(eng::GameObject* frame, float x, float y, eng::Vec2 size);

}  // namespace WayShowBar
