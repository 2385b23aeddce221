/*
 * Checks the shop's card rules as plain functions, without a scene or a store: what a card shows,
 * how many videos it asks for, what a tap does and when a watched video unlocks the item. Each
 * test runs a table of cases through one function, building its items with MakeItem. A claim,
 * meaning a locked item whose required level has been reached, runs through them all: it changes
 * the card's look, cuts the videos asked to one, turns a coin tap into a video and unlocks after
 * that video.
 */
#include "game/shop/CardRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Shop::CardAction;
using Shop::GroupType;
using Shop::Item;
using Shop::PriceType;

// `price` is a coin price or a number of videos, depending on `type`. `value` is the id compared
// with the selected one, and a `level` below 1 sets no level condition.
Item MakeItem(PriceType type, float price, int value, int level = 0,
              GroupType group = GroupType::BG) {
    Item it;
    it.key = "k";
    it.unlcokedType = type;
    it.unlockedValue = price;
    it.Value = value;
    it.unlockedLevel = level;
    it.Group = group;
    return it;
}

// C coin price, V video price, K lock, L level to reach, M claim, U in use, S select,
// d the description's line given to the level.
std::string Markers(const Shop::CardView& v) {
    // The letters are added in a fixed order, so a table entry must follow it: "CKLd", not "KCLd".
    // The last one is inverted: 'd' stands for a description that is not shown.
    std::string m;
    if (v.coin) m += 'C';
    if (v.video) m += 'V';
    if (v.locked) m += 'K';
    if (v.level) m += 'L';
    if (v.claim) m += 'M';
    if (v.selected) m += 'U';
    if (v.select) m += 'S';
    if (!v.description) m += 'd';
    return m;
}

TEST(CardRules, EachStateOfACardFromItsItemAndTheStoredFacts) {
    struct Case {
        const char* name;
        Item item;
        Shop::CardFacts facts;  // unlocked, watched, completed, selectedId
        const char* markers;
        const char* coinText;
        const char* videoText;
        const char* levelText;
    };
    // The texts are filled in even when their marker is off: an unlocked item still has "300". The
    // level text pads the completed count to two digits but not the required level, giving
    // "07/20", "133/20" and "00/-1". The videos left are price less watched, so 3 - 1 gives "2
    // LEFT". At exactly 20 of 20 the claim replaces the price, the lock and the level line.
    const Case cases[] = {
        {"in use", MakeItem(PriceType::Coins, 0, 0), {true, 0, 0, 0}, "U", "0", "", "00/0"},
        {"unlocked, another in use",
         MakeItem(PriceType::Coins, 300, 1),
         {true, 0, 0, 0},
         "S",
         "300",
         "",
         "00/0"},
        {"unlocked asks no level any more",
         MakeItem(PriceType::Coins, 500, 2, 20),
         {true, 0, 3, 0},
         "S",
         "500",
         "",
         "03/20"},
        {"locked coins",
         MakeItem(PriceType::Coins, 2.5f, 3),
         {false, 0, 0, 0},
         "CK",
         "2.5",
         "",
         "00/0"},
        {"locked video, one of three watched",
         MakeItem(PriceType::Video, 3, 3),
         {false, 1, 7, 0},
         "VK",
         "",
         "2 LEFT",
         "07/0"},
        {"waiting for level 20",
         MakeItem(PriceType::Coins, 500, 2, 20),
         {false, 0, 7, 0},
         "CKLd",
         "500",
         "",
         "07/20"},
        {"video item waiting for a level",
         MakeItem(PriceType::Video, 4, 2, 20),
         {false, 0, 19, 0},
         "VKLd",
         "",
         "4 LEFT",
         "19/20"},
        {"level reached exactly: claim",
         MakeItem(PriceType::Coins, 500, 2, 20),
         {false, 0, 20, 0},
         "M",
         "500",
         "",
         "20/20"},
        {"level passed, video item: claim",
         MakeItem(PriceType::Video, 4, 2, 20),
         {false, 1, 133, 0},
         "M",
         "",
         "3 LEFT",
         "133/20"},
        {"a level below 1 asks nothing",
         MakeItem(PriceType::Coins, 40, 4, -1),
         {false, 0, 0, 0},
         "CK",
         "40",
         "",
         "00/-1"},
        {"holder skin in use",
         MakeItem(PriceType::Coins, 100, 3, 0, GroupType::Container),
         {true, 0, 0, 3},
         "U",
         "100",
         "",
         "00/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shop::CardView v = Shop::ShowCard(c.item, c.facts);
        EXPECT_EQ(Markers(v), c.markers);
        EXPECT_EQ(v.coinValue, c.coinText);
        EXPECT_EQ(v.videoValue, c.videoText);
        EXPECT_EQ(v.levelValue, c.levelText);
    }
}

// A claim asks for one video whatever the price and the count watched. Otherwise it is price less
// watched: 3 - 1 = 2, and a price of 2.5 with none watched stays 2.5, unrounded.
TEST(CardRules, TheVideoOfferAsksOneForAClaimElseWhatIsLeft) {
    struct Case {
        float price;
        int watched;
        bool claim;
        float asked;
    };
    const Case cases[] = {
        {5, 0, true, 1},        {5, 4, true, 1},  {3, 1, false, 2},
        {2.5f, 0, false, 2.5f}, {1, 0, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::VideosLeft(MakeItem(PriceType::Video, c.price, 1), c.watched, c.claim),
                  c.asked)
            << c.price << " " << c.watched << " " << c.claim;
    }
}

// The items have Value 2, so a selectedId of 2 means the item is in use and the tap does nothing.
// For a locked item the claim is decided before the price type, which is why a coin item can lead
// to a video.
TEST(CardRules, ATapSelectsOffersVideosOrOffersCoins) {
    struct Case {
        const char* name;
        PriceType type;
        bool unlocked;
        int selectedId;
        bool claim;
        CardAction action;
    };
    const Case cases[] = {
        {"in use already", PriceType::Coins, true, 2, false, CardAction::None},
        {"unlocked, another in use", PriceType::Coins, true, 0, false, CardAction::Select},
        {"unlocked video item", PriceType::Video, true, 0, false, CardAction::Select},
        {"locked video item", PriceType::Video, false, 0, false, CardAction::Video},
        {"claim of a coin item takes a video", PriceType::Coins, false, 0, true, CardAction::Video},
        {"locked coin item", PriceType::Coins, false, 0, false, CardAction::Coins},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shop::ButtonAction(MakeItem(c.type, 10, 2), c.unlocked, c.selectedId, c.claim),
                  c.action)
            << c.name;
    }
}

// Without a claim the count must reach the price: 2 videos fall short of 2.5 and 3 are enough. A
// count past the price, 4 for 3, still unlocks. A claim unlocks after 1 video of 5.
TEST(CardRules, AWatchedVideoUnlocksAtThePriceOrForAClaim) {
    struct Case {
        float price;
        int watchedAfter;
        bool claimed;
        bool unlocks;
    };
    const Case cases[] = {
        {3, 2, false, false}, {3, 3, false, true},     {3, 4, false, true},
        {5, 1, true, true},   {2.5f, 2, false, false}, {2.5f, 3, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Shop::VideoUnlocks(MakeItem(PriceType::Video, c.price, 1), c.watchedAfter, c.claimed),
            c.unlocks)
            << c.price << " " << c.watchedAfter << " " << c.claimed;
    }
}

}  // namespace
