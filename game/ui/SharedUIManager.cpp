/*
 * Gives the rest of the game access to the shared panels, the selected background and the click
 * sound. Each static call looks up the current manager and resolves the handle it needs on the
 * spot, keeping nothing between calls. A null panel can therefore mean either that there is no
 * manager or that its handle leads to nothing.
 */
#include "game/ui/SharedUIManager.h"

#include "engine/core/Log.h"
#include "game/progress/ResourceManager.h"

eng::SpritePtr SharedUIManager::GetBackground() {
    SharedUIManager* m = Instance();
    if (!m) return nullptr;
    const int id = ResourceManager::BG();
    // With four pictures, ids 0 to 3 pass, while -1 and 4 are logged and give none. The sign is
    // tested before the cast to an unsigned type.
    if (id < 0 || std::size_t(id) >= m->_backgrounds.size()) {
        eng::Log::Warning("no background picture for id ", id, " (", m->_backgrounds.size(),
                          " pictures)");
        return nullptr;
    }
    return m->_backgrounds[std::size_t(id)];
}

::LoadingPanel* SharedUIManager::LoadingPanel() {
    // Within this class the plain name means the getter, so the panel type needs its leading `::`.
    SharedUIManager* m = Instance();
    return m ? m->_loadingPanel.Get() : nullptr;
}
::PausePanel* SharedUIManager::PausePanel() {
    SharedUIManager* m = Instance();
    return m ? m->_pausePanel.Get() : nullptr;
}
TopbarPanel* SharedUIManager::topBar() {
    SharedUIManager* m = Instance();
    return m ? m->_topbar.Get() : nullptr;
}
SettingPanel* SharedUIManager::settingPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_settingPanel.Get() : nullptr;
}
OutOfHeartPanel* SharedUIManager::outOfHeartPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_outOfHeartPanel.Get() : nullptr;
}
::TutorialPanel* SharedUIManager::TutorialPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_tutorialPanel.Get() : nullptr;
}
::RatingPopUp* SharedUIManager::RatingPopUp() {
    SharedUIManager* m = Instance();
    return m ? m->_ratingPopUp.Get() : nullptr;
}
::PopUpPanel* SharedUIManager::PopUpPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_popUpPanel.Get() : nullptr;
}
::ConsentPanel* SharedUIManager::ConsentPanel() {
    SharedUIManager* m = Instance();
    return m ? m->_consentPanel.Get() : nullptr;
}

void SharedUIManager::OnClickSound() {
    SharedUIManager* m = Instance();
    if (!m) return;
    if (eng::AudioSource* click = m->_audio.Get()) click->Play();
}
