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
#include "game/ui/SharedUIManager.h"
#include "game/ui/Utilities.h"

namespace {

void ShowOffer(OutOfHeartPanel::Data data, OutOfHeartPanel::Action action) {
    if (OutOfHeartPanel* offer = SharedUIManager::outOfHeartPanel())
        offer->SHOW(std::move(data), std::move(action));
}

bool OneColour(const Holder& h) {
    const auto& balls = h.Balls();
    for (const auto& b : balls)
        if (b->GroupId() != balls.front()->GroupId()) return false;
    return true;
}

/// Whether `to` takes a ball of `group` by the move rule.
bool Takes(const Holder& to, int group) {
    if (to.IsFull()) return false;
    const Ball* top = to.TopBall();
    return !top || top->GroupId() == group;
}

/// With a ball lifted, the holder it should go to: its own colour first, then an empty one.
Holder* DropTarget(const LevelManager& board, const Holder& selected) {
    const int group = selected.TopBall()->GroupId();
    Holder* empty = nullptr;
    for (const auto& h : board.Holders()) {
        if (h.Get() == &selected || !Takes(*h, group)) continue;
        if (h->TopBall()) return h.Get();
        if (!empty) empty = h.Get();
    }
    return empty;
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
    for (const auto& h : board->Holders())
        if (h->IsPending()) return DropTarget(*board, *h);
    Holder* intoEmpty = nullptr;
    bool haveEmpty = false;
    for (const auto& h : board->Holders()) haveEmpty = haveEmpty || !h->TopBall();
    for (const auto& h : board->Holders()) {
        const Ball* top = h->TopBall();
        if (!top || h->IsCompleted()) continue;
        for (const auto& other : board->Holders())
            if (other != h && other->TopBall() && Takes(*other, top->GroupId())) return h.Get();
        if (!intoEmpty && haveEmpty && !OneColour(*h)) intoEmpty = h.Get();
    }
    return intoEmpty;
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
