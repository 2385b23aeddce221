/*
 * Feeds board codes from a process-wide pending slot and from the clipboard into
 * GameManager::LoadBoardCode. Update polls the slot first, then the paste keys, and Say shows the
 * reason for a refused code until its countdown ends.
 */
#include "game/menus/BoardCodeEntry.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/GameManager.h"
#include "game/progress/PrefManager.h"

namespace MainMenu {

namespace {
std::string& PendingCode() {
    static std::string code;
    return code;
}
}  // namespace

void BoardCodeEntry::SetPending(std::string code) {
    PendingCode() = std::move(code);
}
const std::string& BoardCodeEntry::Pending() {
    return PendingCode();
}

void BoardCodeEntry::Play(const std::string& text) {
    if (const auto problem = Korvane::GameManager::LoadBoardCode(text)) Say(*problem);
}

void BoardCodeEntry::Say(const std::string& message) {
    if (!messageText) return;
    messageText->SetText(message);
    messageText->gameObject()->SetActive(true);
    messageLeft_ = kMessageSeconds;
}

void BoardCodeEntry::Update() {
    // Runs before the early returns, so a message still expires while a scene load is on its way.
    if (messageLeft_ > 0 && (messageLeft_ -= eng::Time::UnscaledDeltaTime()) <= 0 && messageText)
        messageText->gameObject()->SetActive(false);
    if (Korvane::GameManager::LoadInProgress()) return;
    if (!PendingCode().empty() && PrefManager::Get(keys::ConsentAnswered)) {
        // Emptied before Play, so a refused code is tried once, not every frame; a moved-from
        // string may still hold text, hence clear().
        const std::string code = std::move(PendingCode());
        PendingCode().clear();
        Play(code);
        return;
    }
    // Pasted into a text field (ENTER CODE), the code is the field's.
    const bool paste = eng::Input::GetKeyDown(eng::KeyCode::V) &&
                       eng::Input::GetKey(eng::KeyCode::Control) && !eng::Input::Typing();
    if (paste) Play(eng::Platform::Services().ClipboardText());
}

}  // namespace MainMenu
