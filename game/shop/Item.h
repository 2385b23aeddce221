#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Shop {

/// How an item is paid for.
enum class PriceType : std::int32_t { Coins = 1, Video = 2 };

/// Which look an item changes: the holder skin or the screen background.
enum class GroupType : std::int32_t { Container = 1, BG = 2 };

/// One entry of a shop catalogue. The catalogue fields are authored data; whether the item
/// is unlocked and how many videos were watched for it live in the stored settings under
/// keys named after `key`, and every read goes to the store.
struct Item {
    /// Unique within the shop; names the item's stored values and its view.
    std::string key;
    /// Drawn from `Value` where the shop is built: the background itself, or a holder of
    /// that skin with balls in it.
    eng::SpritePtr Icon;
    /// Completed levels after which one video claims the item; 0 or less: no such offer.
    int unlockedLevel = 0;
    /// The price: coins for a coin item, the number of videos for a video item.
    float unlockedValue = 0;
    PriceType unlcokedType = PriceType::Coins;
    /// The background id or holder-skin id that selecting the item applies.
    int Value = 0;
    GroupType Group = GroupType::BG;
    /// Unlocked without any action.
    bool isDefault = false;
    std::string Title;
    std::string Description;

    /// The stored unlock ("Unlocked_" + key is 1), else `isDefault`.
    bool Unlocked() const;
    void SetUnlocked(bool value) const;
    /// Videos watched so far for this item ("Count_" + key); kept after the unlock.
    int UnlockedCount() const;
    void SetUnlockedCount(int value) const;
};

/// A catalogue: the items of one group, in the order the shop shows them.
struct ivData {
    std::vector<Item> items;
};

}  // namespace Shop
