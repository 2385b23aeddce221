#include "game/menus/UIManager.h"

#include "game/progress/TopbarPanel.h"
#include "game/ui/GameFlowHooks.h"
#include "game/ui/SharedUIManager.h"

namespace MainMenu {

void UIManager::Awake() {
    instance_ = this;
    // The top bar lives in the shared UI, below the menus; its back button comes back here
    // through the hook, to whichever menu is current.
    GameFlowHooks::menuBack = [] {
        if (UIManager* menu = Instance())
            for (auto& action : menu->BackButton)
                if (action) action();
    };
    if (TopbarPanel* bar = SharedUIManager::topBar()) bar->Show(true, false);
}

}  // namespace MainMenu
