/*
 * Answers the main menu's buttons: the level grid, quick play, rating and the developer's page.
 * Quick play skips the grid and loads the next level itself, so it repeats the heart check that a
 * grid tile makes. Each path that needs a manager checks that it exists first.
 */
#include "game/menus/MenuPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "game/ads/AdsManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/UIManager.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/StoreLinks.h"

namespace MainMenu {

void MenuPanel::OnClickPlay() {
    SharedUIManager::OnClickSound();
    UIManager* menu = UIManager::Instance();
    ::LevelsPanel* levels = menu ? menu->LevelsPanel() : nullptr;
    if (!levels) return;
    // Without the second argument the grid lists the whole catalogue; Easy is just the remembered
    // mode.
    levels->SetGameMode(GameMode::Easy);
    levels->Show(true);
}

void MenuPanel::OnClickFastPlay() {
    // No click sound: quick play and the mode buttons are the menu's silent buttons.
    if (ResourceManager::Heart() <= 0) {
        if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->BuyHeart();
        return;
    }
    ResourceManager* store = ResourceManager::Instance();
    if (!store) return;
    // With 7 levels completed, quick play loads number 8, in the mode the store gives for it.
    const int no = ResourceManager::GetCompletedLevel() + 1;
    Korvane::GameManager::LoadGame({store->GetLevelMode(no), store->GetLevel(no), no}, true,
                                   Korvane::GameManager::kLevelCoverSpeed);
    gameObject()->SetActive(false);
}

void MenuPanel::RateUS() {
    SharedUIManager::OnClickSound();
    // The request asks first; a player who has already said yes goes straight to the page.
    AdsManager* ads = AdsManager::Instance();
    // With no ads manager there is nothing to ask through, so the page opens directly.
    if (ads && !PrefManager::Get(keys::RateUsClicked)) {
        ads->ShowRateUsPopUp();
        return;
    }
    StoreLinks::OpenAppPageToRate();
}

void MenuPanel::Moregames() {
    SharedUIManager::OnClickSound();
    eng::Platform::Services().OpenURL(StoreLinks::DeveloperPage());
}

}  // namespace MainMenu
