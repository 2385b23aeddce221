#include "game/shop/Item.h"

#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

namespace Shop {

bool Item::Unlocked() const {
    const std::string name = PrefManager::Name(keys::Unlocked, key);
    // Only an explicit stored 1 unlocks; anything else falls back to the default flag.
    return PrefManager::GetInt(name, 0) == 1 || isDefault;
}

void Item::SetUnlocked(bool value) const {
    PrefManager::SetBool(PrefManager::Name(keys::Unlocked, key), value);
}

int Item::UnlockedCount() const {
    return PrefManager::GetInt(PrefManager::Name(keys::Count, key), 0);
}

void Item::SetUnlockedCount(int value) const {
    PrefManager::SetInt(PrefManager::Name(keys::Count, key), value);
}

}  // namespace Shop
