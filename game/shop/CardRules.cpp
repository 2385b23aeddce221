/*
 * Decides what a shop card shows and what its button does, from the item and the facts passed in,
 * without reading or writing the store. ShowCard's `claim` comes back as `claimShown` in
 * VideosLeft and ButtonAction, so the card has to pass on what it really shows.
 */
#include "game/shop/CardRules.h"

#include <charconv>
#include <cstdio>

namespace Shop {
namespace {

// "07/20": the completed levels with at least two digits.
std::string LevelProgress(int completed, int needed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%d", completed, needed);
    return buf;
}

}  // namespace

std::string Number(float value) {
    char buf[32];
    // to_chars writes no terminating zero, so the string's end comes from r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

CardView ShowCard(const Item& item, const CardFacts& facts) {
    CardView v;
    const bool unlocked = facts.unlocked;
    if (item.unlcokedType == PriceType::Video) {
        v.video = !unlocked;
        v.videoValue = Number(item.unlockedValue - float(facts.watched)) + " LEFT";
    } else {
        v.coin = !unlocked;
        v.coinValue = Number(item.unlockedValue);
    }
    v.locked = !unlocked;

    const bool needsLevel = !unlocked && item.unlockedLevel > 0;
    v.level = needsLevel;
    v.levelValue = LevelProgress(facts.completed, item.unlockedLevel);
    const bool claimable = needsLevel && facts.completed >= item.unlockedLevel;
    // The level still to reach takes the description's line, clear of picture and price.
    v.description = !needsLevel || claimable;
    v.claim = claimable;
    // A claim replaces the price, lock and level markers. With level 20 asked, 7 completed shows
    // "07/20" and the price; 20 completed leaves the claim and the description.
    if (claimable) v.level = v.coin = v.video = v.locked = false;

    v.selected = unlocked && facts.selectedId == item.Value;
    v.select = unlocked && facts.selectedId != item.Value;
    return v;
}

float VideosLeft(const Item& item, int watched, bool claimShown) {
    // A level-claimable item costs one video, whatever its price.
    return claimShown ? 1.f : item.unlockedValue - float(watched);
}

CardAction ButtonAction(const Item& item, bool unlocked, int selectedId, bool claimShown) {
    if (unlocked) return selectedId != item.Value ? CardAction::Select : CardAction::None;
    // A claim is paid by video even when the item's price is in coins.
    if (claimShown || item.unlcokedType == PriceType::Video) return CardAction::Video;
    return CardAction::Coins;
}

bool VideoUnlocks(const Item& item, int watchedAfter, bool claimed) {
    return item.unlockedValue <= float(watchedAfter) || claimed;
}

}  // namespace Shop
