// The top bar refresh after a coin or heart write. It goes through the shared UI registry,
// which exists only once the shared panels have been created; before that the value is stored
// and shown at the top bar's next refresh.
#include "game/progress/ResourceManager.h"
#include "game/progress/TopbarPanel.h"
#include "game/ui/SharedUIManager.h"

void ResourceManager::RefreshTopBarCoins() {
    if (TopbarPanel* bar = SharedUIManager::topBar()) bar->UpdateCoins();
}
void ResourceManager::RefreshTopBarHearts() {
    if (TopbarPanel* bar = SharedUIManager::topBar()) bar->UpdateHeart();
}
