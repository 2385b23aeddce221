#include "game/panels/GamePlayPanel.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/board/Holder.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/panels/PausePanel.h"
#include "game/panels/TopbarPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Board.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/Utilities.h"

namespace {

void ShowOffer(OutOfHeartPanel::Data data, OutOfHeartPanel::Action action) {
    if (OutOfHeartPanel* offer = SharedUIManager::outOfHeartPanel())
        offer->SHOW(std::move(data), std::move(action));
}

bool OneColour(const LevelColumn& column) {
    for (int id : column)
        if (id != column.values.front()) return false;
    return true;
}

/// With a ball lifted from `selected`, the holder it should go to: its own colour first,
/// then an empty one; -1 for none.
int DropTarget(const Board& board, int selected) {
    int empty = -1;
    for (int i = 0; i < board.Count(); ++i) {
        if (!board.CanMove({selected, i})) continue;
        if (!board.Column(i).values.empty()) return i;
        if (empty < 0) empty = i;
    }
    return empty;
}

/// The holder the help pointer shows on `board`, -1 for none.
int HelpIndex(const Board& board) {
    if (const auto selected = board.Selected()) return DropTarget(board, *selected);
    bool haveEmpty = false;
    for (const LevelColumn& c : board.Columns()) haveEmpty = haveEmpty || c.values.empty();
    int intoEmpty = -1;
    for (int i = 0; i < board.Count(); ++i) {
        const LevelColumn& column = board.Column(i);
        if (column.values.empty() || board.IsComplete(i)) continue;
        // A ball of its top colour can go onto another holder's ball.
        for (int j = 0; j < board.Count(); ++j)
            if (!board.Column(j).values.empty() && board.CanMove({i, j})) return i;
        if (intoEmpty < 0 && haveEmpty && !OneColour(column)) intoEmpty = i;
    }
    return intoEmpty;
}

}  // namespace

OutOfHeartPanel::Data GamePlayPanel::UndoOffer() {
    return OutOfHeartPanel::Data::Make("Get Undo", "Watch Video ads to get 2 Undos",
                                       OutOfHeartPanel::kIconUndo, kBoosterPrice);
}

OutOfHeartPanel::Data GamePlayPanel::ResetOffer() {
    return OutOfHeartPanel::Data::Make(
        "RESET LEVEL", "Watch Video TO RESET LEVEL or Buy With Coins", OutOfHeartPanel::kIconReset,
        kBoosterPrice, "* Level Restart Required On Heart.");
}

OutOfHeartPanel::Data GamePlayPanel::HolderOffer() {
    return OutOfHeartPanel::Data::Make("ADD TUBE",
                                       "Watch Video TO GET EXTRA TUBE or Buy With Coins",
                                       OutOfHeartPanel::kIconExtraTube, kBoosterPrice);
}

void GamePlayPanel::Start() {
    helpTimer = 0;
    // Every level starts with its free charges, whatever the last level left.
    ResourceManager::SetUndo(kFreeUndos);
    if (TopbarPanel* bar = SharedUIManager::topBar()) bar->Show(true, true);
    const LevelManager* board = LevelManager::Instance();
    const int levelNo = board ? board->LevelNo() : 0;
    if (_lvlTxt) _lvlTxt->SetText(Utilities::TwoDigits(levelNo));
    if (_lvlTutorial) _lvlTutorial->SetActive(levelNo == 1);
    UpdateUndoText();
}

void GamePlayPanel::Update() {
    const LevelManager* board = LevelManager::Instance();
    if (_undoBtn) _undoBtn->SetInteractable(board && board->HaveUndo());
    helpTimer += eng::Time::DeltaTime();
    if (!isHelp && helpTimer > maxHelpDealy) HelpAnimation(true);
    if (eng::Input::GetKeyDown(eng::KeyCode::H))
        if (LevelManager* b = LevelManager::Instance()) b->AddEmptyHolder();
    PlaceHelpPointer();
}

void GamePlayPanel::HelpAnimation(bool value) {
    isHelp = value;
    if (helpAnimator) helpAnimator->SetBool("Help", value);
    helpTimer = 0;
}

void GamePlayPanel::UpdateUndoText() {
    if (_undoTxt) _undoTxt->SetText(Utilities::TwoDigits(ResourceManager::Undo()));
}

Holder* GamePlayPanel::HelpTarget() {
    const LevelManager* board = LevelManager::Instance();
    if (!board || board->CurrentState() != LevelManager::State::Playing) return nullptr;
    const int target = HelpIndex(board->Board());
    return target < 0 ? nullptr : board->Holders()[std::size_t(target)].Get();
}

void GamePlayPanel::PlaceHelpPointer() {
    eng::GameObject* pointer = helpPointer.Get();
    if (!pointer) return;
    Holder* target = isHelp ? HelpTarget() : nullptr;
    if (!target) {
        if (pointer->ActiveSelf()) pointer->SetActive(false);
        return;
    }
    // Just over the rim. A lifted ball hovers there, but then the pointer has moved on to
    // the holder the ball should go to.
    const eng::Vec2 rim = target->GetBallPosition(target->MaxBalls());
    pointer->transform().SetPosition({rim.x, rim.y + 0.5f * target->BallRadius(), 0});
    if (!pointer->ActiveSelf()) pointer->SetActive(true);
}

void GamePlayPanel::OnClickUndo() {
    SharedUIManager::OnClickSound();
    if (ResourceManager::Undo() <= 0) {
        BuyUndo();
        return;
    }
    if (LevelManager* board = LevelManager::Instance()) board->OnClickUndo();
    ResourceManager::SetUndo(ResourceManager::Undo() - 1);
    UpdateUndoText();
}

void GamePlayPanel::OnClickRestart() {
    SharedUIManager::OnClickSound();
    BuyReset();
}

void GamePlayPanel::OnClickAddHolder() {
    SharedUIManager::OnClickSound();
    BuyHolder();
}

void GamePlayPanel::OnClickSkip() {
    const LevelManager* board = LevelManager::Instance();
    Game::UIManager* screen = Game::UIManager::Instance();
    if (!board || !screen) return;
    ResourceManager::CompleteLevel(board->LevelNo());
    screen->LoadNextLevel();
}

void GamePlayPanel::OnClickMenu() {
    if (::PausePanel* pause = SharedUIManager::PausePanel(); pause && !pause->Showing())
        pause->Show(true);
}

void GamePlayPanel::BuyUndo() {
    // The offer outlives the scene; the label is refreshed only while this panel is there.
    eng::Handle<GamePlayPanel> self(this);
    ShowOffer(UndoOffer(), [self] {
        ResourceManager::SetUndo(kFreeUndos);
        if (self) self->UpdateUndoText();
    });
}

void GamePlayPanel::BuyReset() {
    ShowOffer(ResetOffer(), &GamePlayPanel::ResetLevel);
}

void GamePlayPanel::BuyHolder() {
    eng::Handle<GamePlayPanel> self(this);
    ShowOffer(HolderOffer(), [self] {
        if (LevelManager* board = LevelManager::Instance()) board->AddEmptyHolder();
        if (self) self->HelpAnimation(false);
    });
}

void GamePlayPanel::ResetLevel() {
    if (ResourceManager::Heart() < 1) {
        if (OutOfHeartPanel* offer = SharedUIManager::outOfHeartPanel()) offer->BuyHeart();
        Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
        return;
    }
    const LevelManager* board = LevelManager::Instance();
    if (!board) return;
    Korvane::GameManager::LoadGame({board->GameMode(), board->Level(), board->LevelNo()}, false, 1);
}
