/*
 * Shows and hides the settings at once and leads on to the privacy page.
 */
#include "game/panels/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "game/panels/PrivacyPanel.h"
#include "game/ui/SharedUIManager.h"

void SettingPanel::Show(bool show) {
    gameObject()->SetActive(show);
    if (!show) SharedUIManager::OnClickSound();
}

void SettingPanel::OnClickPrivacy() {
    SharedUIManager::OnClickSound();
    // A page already showing is left as it is.
    if (PrivacyPanel* page = _privacyPanel.Get(); page && !page->Showing()) page->Show(true);
}
