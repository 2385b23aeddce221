#include "game/scenes/PopUpWiring.h"

#include <algorithm>
#include <climits>

#include "game/board/LevelManager.h"
#include "game/panels/GamePlayPanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/GameManagerCounters.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/StoreLinks.h"

namespace PopUpWiring {

namespace {

/// Runs `action` once the player has said yes to `question`; at once without a pop-up.
template <class Panel>
void Confirm(Panel* panel, const char* title, const char* question, void (Panel::*action)()) {
    PopUpPanel* ask = SharedUIManager::PopUpPanel();
    if (!ask) {
        (panel->*action)();
        return;
    }
    if (ask->Showing()) return;
    eng::Handle<Panel> self(panel);
    ask->ShowAsConfirmation(title, question, [self, action](bool yes) {
        if (yes && self) (self.Get()->*action)();
    });
}

}  // namespace

void AskBeforeSkip(GamePlayPanel* panel) {
    Confirm(panel, "SKIP LEVEL?",
            "This level pays no coins when skipped, and the next one costs a heart. Skip it?",
            &GamePlayPanel::OnClickSkip);
}

void AskBeforeLeaving(PausePanel* pause) {
    // The question's own buttons click; the MENU tap clicks here.
    SharedUIManager::OnClickSound();
    // A free board cost nothing and can be played again, so there is nothing to warn of.
    if (const LevelManager* board = LevelManager::Instance(); board && board->Free()) {
        pause->OnClickMenuButton();
        return;
    }
    Confirm(pause, "LEAVE LEVEL?",
            "The heart spent on this level is not given back. Go to the menu?",
            &PausePanel::OnClickMenuButton);
}

bool RatingPrompt::Due(int gameCount) {
    return !PrefManager::Get(keys::RateUsClicked) && gameCount >= RatingPopUp::NEXT_MIN_COUNT();
}

void RatingPrompt::OnEnable() {
    token_ = LevelManager::LevelCompleted().Subscribe([this] { OnLevelCompleted(); });
}

void RatingPrompt::OnDisable() {
    LevelManager::LevelCompleted().Unsubscribe(token_);
}

void RatingPrompt::OnLevelCompleted() {
    using Counters = Korvane::GameManagerCounters;
    // The rating panel's later button counts on from here, so the counter has to move.
    // It stops at the last number there is rather than turning negative.
    Counters::SetTOTAL_GAME_COUNT(std::min(Counters::TOTAL_GAME_COUNT(), INT_MAX - 1) + 1);
    // The request leads to the store page; a build without one never asks.
    if (StoreLinks::HasStorePage() && Due(Counters::TOTAL_GAME_COUNT()))
        StartCoroutine(OpenAfterWin());
}

eng::Routine RatingPrompt::OpenAfterWin() {
    eng::WaitUntil open{[this] {
        const LevelCompletePanel* panel = levelComplete.Get();
        return !panel || panel->CurrentShowState() == ShowState::Show;
    }};
    co_await open;
    if (!levelComplete) co_return;
    co_await eng::WaitSeconds{kDelay};
    RatingPopUp* rating = SharedPanels::RatingPopUp();
    if (rating && !rating->Showing() && levelComplete &&
        levelComplete->CurrentShowState() == ShowState::Show)
        rating->Show(true);
}

}  // namespace PopUpWiring
