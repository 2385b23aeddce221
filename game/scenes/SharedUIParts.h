#pragma once
// The pieces of the shared UI, one builder per panel. Each builds its panel inactive under
// `canvas` and wires its buttons; CreateSharedUI puts them together.
#include "engine/core/GameObject.h"

class LoadingPanel;
class OutOfHeartPanel;
class PausePanel;
class SettingPanel;
class TopbarPanel;
class TutorialPanel;

namespace SharedUIParts {

// Sorting orders of the shared canvases: the top bar under the panels, the offer box above
// them (the shop and the pause panel open it), the loading cover above everything but the
// video.
// The backdrop is drawn first whatever its order; it takes part in the sorting only among
// backdrops.
inline constexpr int kBackdropOrder = 0;
inline constexpr int kTopBarOrder = 40;
inline constexpr int kPanelOrder = 50;
inline constexpr int kOfferOrder = 60;
inline constexpr int kLoadingOrder = 90;

TopbarPanel* BuildTopBar(eng::GameObject* canvas);
OutOfHeartPanel* BuildOfferPanel(eng::GameObject* canvas);
PausePanel* BuildPausePanel(eng::GameObject* canvas);
SettingPanel* BuildSettingPanel(eng::GameObject* canvas);
TutorialPanel* BuildTutorialPanel(eng::GameObject* canvas);
LoadingPanel* BuildLoadingPanel(eng::GameObject* canvas);

}  // namespace SharedUIParts
