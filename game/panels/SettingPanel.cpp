/*
 * Switches the panel's object directly; opening is silent because `TopbarPanel::OnSettingClick`
 * already clicks.
 */
#include "game/panels/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/SharedUIManager.h"

void SettingPanel::Show(bool show) {
    gameObject()->SetActive(show);
    if (!show) SharedUIManager::OnClickSound();
}
