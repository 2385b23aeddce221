/*
 * Looks up the shared panels for code that wants them by their own types. Each getter hands its
 * role and its type to `SharedUIManager::PanelAs` and stores nothing, so role and type must be
 * changed together. The includes complete the classes that the header only declares.
 */
#include "game/panels/SharedPanels.h"

#include "game/flow/LoadingPanel.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"

::LoadingPanel* SharedPanels::LoadingPanel() {
    // The leading `::` names the class; inside `SharedPanels` the plain name means this getter.
    return SharedUIManager::PanelAs<::LoadingPanel>(SharedPanel::Loading);
}
::PausePanel* SharedPanels::PausePanel() {
    return SharedUIManager::PanelAs<::PausePanel>(SharedPanel::Pause);
}
TopbarPanel* SharedPanels::topBar() {
    return SharedUIManager::PanelAs<TopbarPanel>(SharedPanel::Topbar);
}
SettingPanel* SharedPanels::settingPanel() {
    return SharedUIManager::PanelAs<SettingPanel>(SharedPanel::Setting);
}
OutOfHeartPanel* SharedPanels::outOfHeartPanel() {
    return SharedUIManager::PanelAs<OutOfHeartPanel>(SharedPanel::OutOfHeart);
}
::TutorialPanel* SharedPanels::TutorialPanel() {
    return SharedUIManager::PanelAs<::TutorialPanel>(SharedPanel::Tutorial);
}
::RatingPopUp* SharedPanels::RatingPopUp() {
    return SharedUIManager::PanelAs<::RatingPopUp>(SharedPanel::Rating);
}
::ConsentPanel* SharedPanels::ConsentPanel() {
    return SharedUIManager::PanelAs<::ConsentPanel>(SharedPanel::Consent);
}
