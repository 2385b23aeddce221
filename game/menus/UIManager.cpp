#include "game/menus/UIManager.h"

#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"

namespace MainMenu {

void UIManager::Awake() {
    instance_ = this;
    // The top bar lives in the shared UI, below the menus, and only says that its back
    // button was tapped; whichever menu is current decides what that means.
    static const bool listening = [] {
        TopbarPanel::BackPressed().Subscribe([] {
            if (UIManager* menu = Instance())
                for (auto& action : menu->BackButton)
                    if (action) action();
        });
        return true;
    }();
    (void)listening;
    if (TopbarPanel* bar = SharedPanels::topBar()) bar->Show(true, false);
}

}  // namespace MainMenu
