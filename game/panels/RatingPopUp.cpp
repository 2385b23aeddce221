/*
 * Closes the rating panel on either button, the later button first storing the game count for the
 * next request.
 */
#include "game/panels/RatingPopUp.h"

#include "game/progress/GameManagerCounters.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/SharedUIManager.h"

int RatingPopUp::NEXT_MIN_COUNT() {
    return PrefManager::Get(keys::RatingNextMinCount);
}

void RatingPopUp::SetNEXT_MIN_COUNT(int value) {
    PrefManager::Set(keys::RatingNextMinCount, value);
}

void RatingPopUp::OnClickRate() {
    SharedUIManager::OnClickSound();
    Hide(true);
}

void RatingPopUp::OnClickLater() {
    SharedUIManager::OnClickSound();
    // Counted from the games played so far, not from the old threshold: at 12 games it stores 62.
    SetNEXT_MIN_COUNT(Korvane::GameManagerCounters::TOTAL_GAME_COUNT() +
                      MIN_GAME_COUNT_AFTER_LATER);
    Hide(true);
}
