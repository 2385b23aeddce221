#pragma once
// The pieces of the shared UI, one builder per panel. Each builds its panel inactive under
// `canvas` and wires its buttons; CreateSharedUI puts them together.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowHidable.h"

class ConsentPanel;
class LoadingPanel;
class SaveNotice;
class ScreenToast;
class PopUpPanel;
class PrivacyPanel;
class RatingPopUp;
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
// The pop-ups and dialogs ask something of the player, so they sit over the offer box.
inline constexpr int kPopUpOrder = 70;
inline constexpr const char* kPopUpCanvasName = "PopUpCanvas";
inline constexpr int kLoadingOrder = 90;
// Above the loading cover, so that it is read across a scene change.
inline constexpr int kNoticeOrder = 95;

TopbarPanel* BuildTopBar(eng::GameObject* canvas);
OutOfHeartPanel* BuildOfferPanel(eng::GameObject* canvas);
PausePanel* BuildPausePanel(eng::GameObject* canvas);
SettingPanel* BuildSettingPanel(eng::GameObject* canvas);
TutorialPanel* BuildTutorialPanel(eng::GameObject* canvas);
LoadingPanel* BuildLoadingPanel(eng::GameObject* canvas);
SaveNotice* BuildSaveNotice(eng::GameObject* canvas);
/// The short word that goes by itself, and the white flash before it.
ScreenToast* BuildScreenToast(eng::GameObject* canvas);
PopUpPanel* BuildPopUpPanel(eng::GameObject* canvas);
RatingPopUp* BuildRatingPopUp(eng::GameObject* canvas);
/// The privacy page: the shipped policy text, the data answer and its switch.
PrivacyPanel* BuildPrivacyPanel(eng::GameObject* canvas);
/// The data question; its privacy button opens the page set as its _privacyPanel.
ConsentPanel* BuildConsentPanel(eng::GameObject* canvas);
/// The dialog template of the ads manager: builds one dialog, inactive parts set up, under
/// `parent`.
eng::GameObject* BuildDialogBox(eng::GameObject* parent);

/// An animated panel's frame over a veil that comes and goes with it; `add` puts the panel
/// component on the frame.
eng::GameObject* AnimatedFrame(eng::GameObject* canvas, const std::string& name, eng::Vec2 size,
                               const std::string& title, ShowHidable*& panel,
                               ShowHidable* (*add)(eng::GameObject*),
                               eng::ui::Text** titleLabel = nullptr);
template <class T>
ShowHidable* AddPanel(eng::GameObject* go) {
    return go->AddComponent<T>();
}
/// The same with the panel of type T; `frame` receives the frame.
template <class T>
T* AnimatedPanel(eng::GameObject* canvas, const std::string& name, eng::Vec2 size,
                 const std::string& title, eng::GameObject*& frame,
                 eng::ui::Text** titleLabel = nullptr) {
    ShowHidable* panel = nullptr;
    frame = AnimatedFrame(canvas, name, size, title, panel, &AddPanel<T>, titleLabel);
    return static_cast<T*>(panel);
}

}  // namespace SharedUIParts
