/*
 * Keeps the player's data answer in the stored preferences, not in the panel, so the static
 * methods work without an open page. The two labels are redrawn from the store, on activation and
 * after each switch.
 */
#include "game/panels/PrivacyPanel.h"

#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/SharedUIManager.h"

const char* PrivacyPanel::PolicyText() {
    return "Your progress, coins and settings stay on this device.\n"
           "If you say yes, the game also records anonymous play data (levels finished, "
           "videos watched, time played) to help us make it better. It holds no name or "
           "contact.\n"
           "If you say no, none of it is recorded or sent. You can change your answer here "
           "at any time.";
}

bool PrivacyPanel::SharesPlayData() {
    return PrefManager::Get(keys::SharePlayData);
}

void PrivacyPanel::SetSharesPlayData(bool share) {
    PrefManager::Set(keys::SharePlayData, share);
    PrefManager::Set(keys::ConsentAnswered, true);
}

std::string PrivacyPanel::AnswerText(bool share) {
    return share ? "Play data: SHARED" : "Play data: NOT SHARED";
}

std::string PrivacyPanel::SwitchText(bool share) {
    return share ? "STOP SHARING" : "SHARE DATA";
}

void PrivacyPanel::OnEnable() {
    ShowHidable::OnEnable();
    // The setter is static and may have run while the page was inactive, so the labels are read
    // afresh.
    Refresh();
}

void PrivacyPanel::Refresh() {
    const bool share = SharesPlayData();
    if (_answerTxt) _answerTxt->SetText(AnswerText(share));
    if (_switchTxt) _switchTxt->SetText(SwitchText(share));
}

void PrivacyPanel::OnClickSwitch() {
    SharedUIManager::OnClickSound();
    // The write comes before `Refresh`, which reads the store back; the other way round the labels
    // would show the old answer.
    SetSharesPlayData(!SharesPlayData());
    Refresh();
}
