/*
 * Gathers the current board's win figures into one line of text and passes it to the platform's
 * share service, whose answer Share returns.
 */
#include "game/panels/WinShare.h"

#include "engine/platform/PlatformServices.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/LevelManager.h"
#include "game/rules/BoardCode.h"
#include "game/rules/ShareLine.h"

namespace WinShare {

std::string Line(const std::string& what) {
    const LevelManager* board = LevelManager::Instance();
    if (!board) return {};
    const BoardAdvisor* advisor = board->gameObject()->GetComponent<BoardAdvisor>();
    std::string code = board->BoardCode();
    // A board that gives no code gets one written from its level, but only if the level breaks no
    // rule; otherwise the code stays empty.
    if (code.empty() && !boardcode::RuleBroken(board->Level(), kHolderCapacity))
        code = boardcode::Write(board->Level());
    return share::Line(
        {what, board->MovesMade(), advisor ? advisor->DealtShortest() : -1, board->Stars(), code},
        eng::Platform::Services().BoardLinkBase());
}

bool Share(const std::string& what) {
    return eng::Platform::Services().Share(Line(what));
}

}  // namespace WinShare
