/*
 * Fills the panel once from the live board as it wakes, then serves its two buttons. Each value
 * taken from the board has a fallback, so without one the panel shows no stars, no moves and no
 * code. The buttons act only in the Show state; taps in any other state are dropped.
 */
#include "game/panels/CodeCompletePanel.h"

#include "game/board/BoardAdvisor.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/WinShare.h"
#include "game/ui/SharedUIManager.h"

namespace {

// Gives -1 when there is no board or no advisor; Awake takes a negative number as not known and
// leaves that line blank.
int DealtShortest() {
    const LevelManager* board = LevelManager::Instance();
    const BoardAdvisor* advisor =
        board ? board->gameObject()->GetComponent<BoardAdvisor>() : nullptr;
    return advisor ? advisor->DealtShortest() : -1;
}

}  // namespace

std::string CodeCompletePanel::Grouped(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        // The space goes in front of the fifth, ninth and later group starts, so a code of exactly
        // eight characters gets one space and none at its end.
        if (i > 0 && i % 4 == 0) out += ' ';
        out += code[i];
    }
    return out;
}

void CodeCompletePanel::Awake() {
    const LevelManager* board = LevelManager::Instance();
    LevelCompletePanel::LightStars(stars, board ? board->Stars() : 0);
    if (WinShow* show = winShow.Get()) show->Play(board ? board->Stars() : 0, 0, 0, 0);
    const int moves = board ? board->MovesMade() : 0;
    if (movesText) movesText->SetText(std::to_string(moves) + (moves == 1 ? " MOVE" : " MOVES"));
    const int shortest = DealtShortest();
    if (shortestText)
        shortestText->SetText(shortest >= 0 ? "SHORTEST " + std::to_string(shortest) : "");
    if (codeText) codeText->SetText(board ? Grouped(board->BoardCode()) : "");
    if (noteText) noteText->SetText("");
}

void CodeCompletePanel::OnClickShare() {
    if (CurrentShowState() != ShowState::Show) return;
    SharedUIManager::OnClickSound();
    const bool shared = WinShare::Share("board");
    if (noteText) noteText->SetText(shared ? kShared : kNotShared);
}

void CodeCompletePanel::OnClickMenu() {
    if (CurrentShowState() != ShowState::Show) return;
    SharedUIManager::OnClickSound();
    Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
}
