#include "game/menus/CodeEntryPanel.h"

#include "game/flow/GameManager.h"
#include "game/ui/SharedUIManager.h"

namespace MainMenu {

char CodeEntryPanel::KeepCodeCharacter(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') return c;
    // Anything else a paste may bring (a line's end, a tab) is not part of a code; the reader
    // would name a stray mark, but the field only ever holds what a code can hold.
    return '\0';
}

void CodeEntryPanel::Start() {
    if (!field) return;
    field->keep = KeepCodeCharacter;
    field->onSubmit = [this](const std::string&) { OnClickPlay(); };
    field->onCancel = [this] {
        if (!Closing()) Hide(true);
    };
    field->onChange = [this](const std::string&) { Say({}); };
    field->Focus();
}

void CodeEntryPanel::OnEnable() {
    ShowHidable::OnEnable();
    Say({});
    if (field) {
        field->SetValue({});
        field->Focus();
    }
}

void CodeEntryPanel::OnClickPlay() {
    if (Closing() || !field) return;
    SharedUIManager::OnClickSound();
    if (const auto problem = Korvane::GameManager::LoadBoardCode(field->Value())) {
        Say(*problem);
        return;
    }
    field->Blur();
}

void CodeEntryPanel::Say(const std::string& message) {
    if (messageText) messageText->SetText(message);
}

}  // namespace MainMenu
