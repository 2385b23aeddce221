/*
 * Handles the two buttons of the in-game menu; both click and hide the panel, and one first starts
 * the scene change.
 */
#include "game/panels/PausePanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/SharedUIManager.h"

void PausePanel::OnClickCloseButton() {
    SharedUIManager::OnClickSound();
    Hide(true);
}

void PausePanel::OnClickMenuButton() {
    SharedUIManager::OnClickSound();
    eng::Log::Info("Go to menu");
    if (Korvane::GameManager::Instance())
        Korvane::GameManager::LoadScene(kMenuScene, true, kMenuCoverSpeed);
    else if (eng::SceneManager::Has(kMenuScene))
        eng::SceneManager::LoadScene(kMenuScene);  // no flow yet: straight, without the cover
    // The shared panel outlives the level's scene, so it must be hidden explicitly.
    Hide(true);
}
