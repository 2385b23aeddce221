#pragma once
#include <string>

#include "game/shop/Item.h"

namespace Shop {

/// The stored values a shop card's state depends on, read by the card before it asks.
struct CardFacts {
    /// Item::Unlocked(): the stored unlock, or the default flag.
    bool unlocked = false;
    /// Item::UnlockedCount(): the videos watched for the item so far.
    int watched = 0;
    /// The levels the player has completed.
    int completed = 0;
    /// The id in use for the item's group (background or holder skin).
    int selectedId = 0;
};

/// What a shop card shows for one item: which markers are on and the texts beside them.
struct CardView {
    bool coin = false;        ///< the coin price
    bool video = false;       ///< the video price
    bool locked = false;      ///< the lock
    bool level = false;       ///< the level still to reach
    bool claim = false;       ///< "claim": the level is reached, one video takes it
    bool description = true;  ///< the description's line (the level to reach takes it)
    bool selected = false;    ///< the in-use mark
    bool select = false;      ///< the select button
    /// The price's text for the item's own price type; the other one stays empty.
    std::string coinValue;   ///< the coin price, "500"
    std::string videoValue;  ///< the videos still to watch, "2 LEFT"
    std::string levelValue;  ///< completed levels against the level asked, "07/20"
};

/// What the card's button does.
enum class CardAction {
    None,    ///< the item is in use already
    Select,  ///< applies the unlocked item
    Video,   ///< offers the item for videos (or its claim for one)
    Coins,   ///< offers the item for coins (or free coins when they are short)
};

/// The card's state for `item` with `facts`.
CardView ShowCard(const Item& item, const CardFacts& facts);
/// The videos the video offer asks for: one when the claim is shown (whatever the price),
/// else what is left of the price after `watched`.
float VideosLeft(const Item& item, int watched, bool claimShown);
/// What a tap on the card does, by the item's unlock, the id in use and the claim shown.
CardAction ButtonAction(const Item& item, bool unlocked, int selectedId, bool claimShown);
/// Whether a watched video unlocks the item: the price is reached with `watchedAfter`
/// videos, or it was the one video of a claim.
bool VideoUnlocks(const Item& item, int watchedAfter, bool claimed);
/// Text of a number in its shortest decimal form (3, 2.5, 500).
std::string Number(float value);

}  // namespace Shop
