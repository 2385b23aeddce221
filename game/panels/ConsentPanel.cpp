/*
 * Asks for the player's consent and hands the answer to PrivacyPanel, which both answer buttons
 * call before hiding this panel. The privacy button follows the policy setting, read once on
 * waking.
 */
#include "game/panels/ConsentPanel.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/panels/PrivacyPanel.h"
#include "game/ui/GameSettings.h"
#include "game/ui/SharedUIManager.h"

namespace {

/// The policy of the settings; a damaged settings record offers no link rather than
/// breaking the panel.
GameSettings::PolicySetting Policy() {
    try {
        return GameSettings::Load().PrivatePolicySetting();
    } catch (const eng::EngineError& e) {
        eng::Log::Error(e.what());
        return {};
    }
}

}  // namespace

void ConsentPanel::Awake() {
    ShowHidable::Awake();
    // Only the button depends on the setting; yes and no work without it.
    if (_privatePolicyBtn) _privatePolicyBtn->gameObject()->SetActive(Policy().enable);
}

void ConsentPanel::OnClickPrivacy() {
    SharedUIManager::OnClickSound();
    // A page already showing is left alone, so a repeated tap does not start its opening again.
    if (PrivacyPanel* page = _privacyPanel.Get(); page && !page->Showing()) page->Show(true);
}

void ConsentPanel::OnClickYes() {
    SharedUIManager::OnClickSound();
    PrivacyPanel::SetSharesPlayData(true);
    Hide(true);
}

void ConsentPanel::OnClickNo() {
    SharedUIManager::OnClickSound();
    PrivacyPanel::SetSharesPlayData(false);
    Hide(true);
}
