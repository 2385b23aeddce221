#include "game/scenes/PopUpWiring.h"

#include "game/progress/GameManagerCounters.h"
#include "game/board/LevelManager.h"
#include "game/panels/GamePlayPanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/RatingPopUp.h"
#include "game/ui/SharedUIManager.h"

namespace PopUpWiring {

void AskBeforeSkip(GamePlayPanel* panel) {
    PopUpPanel* ask = SharedUIManager::PopUpPanel();
    if (!ask) {
        panel->OnClickSkip();
        return;
    }
    if (ask->Showing()) return;
    eng::Handle<GamePlayPanel> self(panel);
    ask->ShowAsConfirmation("SKIP LEVEL?",
                            "This level pays no coins when skipped, and the next one costs a "
                            "heart. Skip it?",
                            [self](bool yes) {
                                if (yes && self) self->OnClickSkip();
                            });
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
    Counters::SetTOTAL_GAME_COUNT(Counters::TOTAL_GAME_COUNT() + 1);
    if (Due(Counters::TOTAL_GAME_COUNT())) StartCoroutine(OpenAfterWin());
}

eng::Routine RatingPrompt::OpenAfterWin() {
    eng::WaitUntil open{[this] {
        const LevelCompletePanel* panel = levelComplete.Get();
        return !panel || panel->CurrentShowState() == ShowState::Show;
    }};
    co_await open;
    if (!levelComplete) co_return;
    co_await eng::WaitSeconds{kDelay};
    RatingPopUp* rating = SharedUIManager::RatingPopUp();
    if (rating && !rating->Showing() && levelComplete &&
        levelComplete->CurrentShowState() == ShowState::Show)
        rating->Show(true);
}

}  // namespace PopUpWiring
