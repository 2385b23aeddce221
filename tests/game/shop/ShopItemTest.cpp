/*
 * Checks the shop's cards, offers and tabs on small catalogues made for each test. A test fills a
 * group's items, opens the shop through the fixture, taps cards or the offer's buttons, then reads
 * back the card's markers, the stored Unlocked_ and Count_ values and the coins. Cards are filled
 * when the shop opens, a group is chosen or RefreshData runs, so progress that is to show on first
 * sight is stored before Open. The last two tests need no shop and check plain number and row
 * arithmetic.
 */
#include <gtest/gtest.h>
#include <string>

#include "ShopFixture.h"
#include "game/shop/CardRules.h"
#include "game/ui/FillScreen.h"
#include "support/SettleUi.h"

namespace {

using Shop::GroupType;
using Shop::PriceType;

// One row of the state table: what is stored and reached before the shop opens, then what the card
// must show. An empty coinText or videoText means that text is not compared, while the markers and
// the level text are compared in every row.
struct StateCase {
    const char* name;
    Shop::Item item;
    // Kept apart from 0, because a stored 0 is a case of its own: a default item stays unlocked
    // even then.
    int storedUnlock;  ///< -1: nothing stored
    int storedCount;
    int completed;
    int inUse;  ///< the group's current id
    const char* markers;
    const char* coinText;
    const char* videoText;
    const char* levelText;
};

// Every state of the item table, read back from the card as a player sees it.
TEST_F(ShopTest, EveryItemStateShowsItsMarkers) {
    using I = ShopTest;
    // The level text is completed/required with the completed part padded to two digits, so 7 of
    // 20 reads 07/20 and 133 of 20 reads 133/20. The video text is the price less the videos
    // counted: price 4 with 1 watched gives 3 LEFT. It is kept up to date even when the claim
    // marker M stands in place of V.
    const StateCase cases[] = {
        {"in use", I::MakeItem("a", PriceType::Coins, 0, 0, GroupType::BG, 0, true), -1, 0, 0, 0,
         "U", "0", "", "00/0"},
        {"unlocked, not in use", I::MakeItem("b", PriceType::Coins, 300, 1), 1, 0, 0, 0, "S", "300",
         "", "00/0"},
        {"claimable", I::MakeItem("c", PriceType::Coins, 500, 2, GroupType::BG, 20), -1, 0, 20, 0,
         "M", "500", "", "20/20"},
        {"claimable beyond", I::MakeItem("d", PriceType::Video, 4, 2, GroupType::BG, 20), -1, 1,
         133, 0, "M", "", "3 LEFT", "133/20"},
        {"waiting for level", I::MakeItem("e", PriceType::Coins, 500, 2, GroupType::BG, 20), -1, 0,
         7, 0, "CLK", "500", "", "07/20"},
        {"locked video", I::MakeItem("f", PriceType::Video, 3, 3), -1, 1, 7, 0, "VK", "", "2 LEFT",
         "07/0"},
        {"locked coins", I::MakeItem("g", PriceType::Coins, 2.5f, 3), -1, 0, 0, 0, "CK", "2.5", "",
         "00/0"},
        {"stored 2 is not an unlock", I::MakeItem("h", PriceType::Coins, 40, 4), 2, 0, 0, 0, "CK",
         "40", "", "00/0"},
        {"stored 0 keeps a default",
         I::MakeItem("i", PriceType::Coins, 0, 4, GroupType::BG, 0, true), 0, 0, 0, 4, "U", "0", "",
         "00/0"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the unlock and count stored by the case before, so that -1 really means nothing
        // stored.
        PrefManager::Clear();
        if (c.storedUnlock >= 0) PrefManager::SetInt("Unlocked_" + c.item.key, c.storedUnlock);
        PrefManager::SetInt("Count_" + c.item.key, c.storedCount);
        // The level and the current background are set before the shop opens, since the card's
        // markers depend on both.
        ResourceManager::CompleteLevel(c.completed);
        ResourceManager::SetBG(c.inUse);
        shop_->backgrounds.items = {c.item};
        shop_->gameObject()->SetActive(true);
        Step();
        // Choosing the group fills the page from the single item put in above, whatever the page
        // showed for the previous case.
        shop_->OnGroupClick(int(GroupType::BG));
        Shop::ivItem* card = Card(c.item.key);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Markers(*card), c.markers);
        EXPECT_EQ(card->gameObject()->Name(), c.item.key);
        EXPECT_EQ(TextOf(card->title), c.item.Title);
        EXPECT_EQ(TextOf(card->description), c.item.Description);
        if (*c.coinText) {
            EXPECT_EQ(TextOf(card->coinValue), c.coinText);
        }
        if (*c.videoText) {
            EXPECT_EQ(TextOf(card->videoValue), c.videoText);
        }
        EXPECT_EQ(TextOf(card->levelValue), c.levelText);
        // Closed again so that SetActive(true) in the next case is a true opening.
        shop_->gameObject()->SetActive(false);
    }
}

TEST_F(ShopTest, ThreeVideoItemUnlocksOnTheThirdWatchedVideo) {
    Open({MakeItem("bg_default", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_three", PriceType::Video, 3, 2)});
    // The offer counts down with the videos: Watch 3 videos, Watch 2 videos, then Watch 1 video in
    // the singular. After the first two the card reads 2 LEFT and 1 LEFT, and the third unlocks
    // the item.
    for (int watched = 0; watched < 3; ++watched) {
        SCOPED_TRACE(watched);
        TapCard("bg_three");
        ASSERT_TRUE(OfferOpen());
        EXPECT_EQ(TextOf(Offer().title), "BUY");
        EXPECT_EQ(TextOf(Offer().description), "Watch " + std::to_string(3 - watched) +
                                                   (3 - watched == 1 ? " video" : " videos") +
                                                   " to unlock this item");
        EXPECT_TRUE(Shown(Offer().vidoButton));
        EXPECT_FALSE(Shown(Offer().coinButton));
        EXPECT_EQ(Offer().icon->GetSprite(), Offer().icons[OutOfHeartPanel::kIconVideo]);
        WatchVideo();
        // Before the last video the offer closes by itself and the item stays locked; only the
        // third brings up the success message checked after the loop.
        if (watched < 2) {
            EXPECT_FALSE(OfferOpen());
            EXPECT_EQ(Markers(*Card("bg_three")), "VK");
            EXPECT_EQ(TextOf(Card("bg_three")->videoValue), std::to_string(2 - watched) + " LEFT");
        }
    }
    // The count stays at 3 after the unlock; the unlock is stored beside it under a key of its
    // own.
    EXPECT_EQ(PrefManager::GetInt("Count_bg_three", 0), 3);
    EXPECT_EQ(PrefManager::GetInt("Unlocked_bg_three", 0), 1);
    EXPECT_EQ(Markers(*Card("bg_three")), "S");
    ASSERT_TRUE(OfferOpen()) << "the success message";
    EXPECT_EQ(TextOf(Offer().title), "CONGRATULATIONS!");
    EXPECT_EQ(TextOf(Offer().description), "It's yours!");
    EXPECT_TRUE(Shown(Offer().claimButton));
    EXPECT_FALSE(Shown(Offer().vidoButton));
    // Without this check, two null sprites would pass the comparison that follows.
    ASSERT_NE(Card("bg_three")->myItem->Icon, nullptr);
    EXPECT_EQ(Offer().icon->GetSprite(), Card("bg_three")->myItem->Icon);
    EXPECT_TRUE(Offer().icon->gameObject()->ActiveSelf());
    // The tall picture keeps to the room of the panel's own pictures, clear of the heading.
    const eng::Vec2 shown =
        Offer().icon->gameObject()->GetComponent<eng::ui::RectTransform>()->SizeDelta();
    // The height is fixed to that of the panel's first icon and the width follows from the
    // picture's proportions. The ratio is compared with a small tolerance.
    EXPECT_FLOAT_EQ(shown.y, float(Offer().icons.front()->Height()));
    EXPECT_NEAR(shown.x / shown.y, float(ShopContent::kPictureWidth) / ShopContent::kPictureHeight,
                0.01);
    EXPECT_EQ(ResourceManager::BG(), 0) << "unlocking does not select";
}

TEST_F(ShopTest, VideoThatIsNotWatchedCountsNothing) {
    Open({MakeItem("bg_default", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_two", PriceType::Video, 2, 1)});
    TapCard("bg_two");
    // Set after the card is tapped and before the offer's button, so the offer opens as usual and
    // only the request for a video fails.
    ads_.video->available = false;
    Tap(Offer().vidoButton.Get());
    EXPECT_EQ(TextOf(Offer().title), "NO VIDEO");
    EXPECT_EQ(PrefManager::GetInt("Count_bg_two", 0), 0);
    EXPECT_EQ(Markers(*Card("bg_two")), "VK");
    EXPECT_EQ(TextOf(Card("bg_two")->videoValue), "2 LEFT");
}

TEST_F(ShopTest, CoinItemWithACoinShortTurnsIntoFreeCoinsThenSellsForCoins) {
    Open({MakeItem("bg_default", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_500", PriceType::Coins, 500, 3)});
    // One coin below the price is the edge of the rule: 499 gives the free coins offer, while 549
    // further down gives the purchase.
    ResourceManager::SetCoins(499);
    TapCard("bg_500");
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(TextOf(Offer().title), "FREE COINS");
    EXPECT_EQ(TextOf(Offer().description), "Not enough coins: watch a video to get 50 free coins");
    EXPECT_FALSE(Shown(Offer().coinButton));
    EXPECT_TRUE(Shown(Offer().vidoButton));
    WatchVideo();
    // 499 and the 50 free coins make 549. The video pays out coins only, so the item stays locked
    // and has to be tapped again to be bought.
    EXPECT_EQ(ResourceManager::Coins(), 549);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Markers(*Card("bg_500")), "CK") << "still locked";

    TapCard("bg_500");
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(TextOf(Offer().title), "BUY");
    EXPECT_EQ(TextOf(Offer().description), "Unlock this item for 500 coins");
    EXPECT_TRUE(Shown(Offer().coinButton));
    EXPECT_FALSE(Shown(Offer().vidoButton));
    EXPECT_EQ(TextOf(Offer().coin), "500");
    EXPECT_EQ(Offer().icon->GetSprite(), Offer().icons[OutOfHeartPanel::kIconCoins]);
    Tap(Offer().coinButton.Get());
    // 549 less the price of 500 leaves 49.
    EXPECT_EQ(ResourceManager::Coins(), 49);
    EXPECT_EQ(PrefManager::GetInt("Unlocked_bg_500", 0), 1);
    EXPECT_EQ(Markers(*Card("bg_500")), "S");
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(TextOf(Offer().title), "CONGRATULATIONS!");
}

TEST_F(ShopTest, ClosingTheCoinOfferBuysNothing) {
    Open({MakeItem("bg_default", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_500", PriceType::Coins, 500, 3)});
    // More than the price, so the tap opens the purchase and not the free coins offer; closing it
    // must leave all 800.
    ResourceManager::SetCoins(800);
    TapCard("bg_500");
    Tap(ButtonAt(Offer().gameObject(), "Frame/CloseButton"));
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(ResourceManager::Coins(), 800);
    EXPECT_EQ(Markers(*Card("bg_500")), "CK");
}

TEST_F(ShopTest, LevelClaimableItemTakesOneVideoAndNoCoins) {
    Open({MakeItem("skin_default", PriceType::Coins, 0, 0, GroupType::Container, 0, true),
          MakeItem("skin_20", PriceType::Coins, 500, 3, GroupType::Container, 20)},
         GroupType::Container);
    // Twice the price is at hand, so the offer has to choose the video because the level is
    // reached, not because coins are short.
    ResourceManager::SetCoins(1000);
    ResourceManager::CompleteLevel(20);
    // Open filled the cards before level 20 was completed; the claim marker appears only after
    // this refresh.
    shop_->RefreshData();
    ASSERT_EQ(Markers(*Card("skin_20")), "M");
    TapCard("skin_20");
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(TextOf(Offer().description), "Watch 1 video to unlock this item");
    EXPECT_FALSE(Shown(Offer().coinButton));
    WatchVideo();
    EXPECT_EQ(ResourceManager::Coins(), 1000);
    EXPECT_EQ(PrefManager::GetInt("Unlocked_skin_20", 0), 1);
    // The claim is counted like any watched video although the item is priced in coins, and a
    // count of 1 is enough here in spite of the price of 500.
    EXPECT_EQ(PrefManager::GetInt("Count_skin_20", 0), 1);
    EXPECT_EQ(Markers(*Card("skin_20")), "S");
    EXPECT_EQ(TextOf(Offer().title), "CONGRATULATIONS!");
}

TEST_F(ShopTest, TheLevelToReachStandsClearOfThePictureAndThePriceInTheDescriptionsPlace) {
    Open({MakeItem("skin_default", PriceType::Coins, 0, 0, GroupType::Container, 0, true),
          MakeItem("skin_40", PriceType::Coins, 600, 3, GroupType::Container, 40)},
         GroupType::Container);
    // The pointer is used again after RefreshData below, which works because a refresh updates the
    // same card in place.
    Shop::ivItem* card = Card("skin_40");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(Markers(*card), "CLK");
    test::SettleUi();  // lays the rows out
    const auto rect = [](const eng::Handle<eng::GameObject>& go) {
        return go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    };
    // Screen rectangles are comparable across different parents, which anchored positions would
    // not be. They are read only after SettleUi has laid the rows out.
    const eng::RectF level = rect(card->level), whole = rect(card->gameObject());
    for (const auto* other : {&card->locked, &card->coin}) {
        // An overlap needs both a width and a height above zero, so rectangles that only share an
        // edge pass.
        const eng::RectF meet = eng::RectF::Intersect(level, rect(*other));
        EXPECT_FALSE(meet.w > 0 && meet.h > 0) << (*other)->Name() << " under the level";
    }
    EXPECT_TRUE(level.x >= whole.x && level.XMax() <= whole.XMax() && level.y >= whole.y &&
                level.YMax() <= whole.YMax());
    // While the level is still to be reached, the price takes the description's place, so the two
    // are never shown together here.
    EXPECT_FALSE(card->description->gameObject()->ActiveSelf());
    // Reached, the level goes and the description comes back above the claim.
    ResourceManager::CompleteLevel(40);
    shop_->RefreshData();
    EXPECT_EQ(Markers(*card), "M");
    EXPECT_TRUE(card->description->gameObject()->ActiveSelf());
}

TEST_F(ShopTest, SelectingMovesTheInUseMarkAndChangesTheBackgroundAtOnce) {
    // Stored before Open so that the card starts as selectable and the tap chooses it without an
    // offer.
    PrefManager::SetInt("Unlocked_bg_b", 1);
    Open({MakeItem("bg_a", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_b", PriceType::Coins, 300, 3)});
    auto* backdrop = shop_->gameObject()->Find("Background")->GetComponent<eng::ui::Image>();
    ASSERT_EQ(backdrop->GetSprite(), ui_->_backgrounds[0]);
    int changes = 0;
    // Counts the change events, so that a selection announced twice, or a needless one for the
    // item already in use, is noticed.
    const auto token = ResourceManager::ChangeBG().Subscribe([&] { ++changes; });

    TapCard("bg_b");
    // BG() holds the item's Value, here 3, not its place in the catalogue, and the same number
    // picks the backdrop from _backgrounds.
    EXPECT_EQ(ResourceManager::BG(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backdrop->GetSprite(), ui_->_backgrounds[3]) << "behind the shop, in the same tap";
    EXPECT_EQ(Markers(*Card("bg_b")), "U");
    EXPECT_EQ(Markers(*Card("bg_a")), "S");
    EXPECT_FALSE(OfferOpen());

    // Tapping the item in use again changes nothing.
    TapCard("bg_b");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(Markers(*Card("bg_b")), "U");
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    ResourceManager::ChangeBG().Unsubscribe(token);
}

// A default item counts as unlocked whatever its price: skin_b costs two videos by its data, yet a
// tap selects it without an offer. Container() starts at 0, so skin_a with Value 0 is the one in
// use.
TEST_F(ShopTest, DefaultSkinsAreSelectableOnFirstStart) {
    Open({MakeItem("skin_a", PriceType::Coins, 0, 0, GroupType::Container, 0, true),
          MakeItem("skin_b", PriceType::Video, 2, 5, GroupType::Container, 0, true)},
         GroupType::Container);
    EXPECT_EQ(Markers(*Card("skin_a")), "U");
    EXPECT_EQ(Markers(*Card("skin_b")), "S");
    TapCard("skin_b");
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(ResourceManager::Container(), 5);
    EXPECT_EQ(ResourceManager::BG(), 0) << "a skin is not a background";
    EXPECT_EQ(Markers(*Card("skin_b")), "U");
    EXPECT_EQ(Markers(*Card("skin_a")), "S");
}

// The offer must remember the item it was opened for, not the card. Both bg_300 and skin_x stand
// second in their catalogues and so use the same card; looking the item up on payment would unlock
// skin_x. The full 300 coins go, not the 10 that skin_x costs.
TEST_F(ShopTest, PaymentCountsEvenWhenTheCardShowsAnotherItemMeanwhile) {
    Open({MakeItem("bg_default", PriceType::Coins, 0, 0, GroupType::BG, 0, true),
          MakeItem("bg_300", PriceType::Coins, 300, 1)});
    shop_->cointiners.items = {
        MakeItem("skin_default", PriceType::Coins, 0, 0, GroupType::Container, 0, true),
        MakeItem("skin_x", PriceType::Coins, 10, 1, GroupType::Container)};
    ResourceManager::SetCoins(300);
    TapCard("bg_300");
    // The page changes under the open offer (nothing in the game does this today).
    shop_->OnGroupClick(int(GroupType::Container));
    Tap(Offer().coinButton.Get());
    EXPECT_EQ(ResourceManager::Coins(), 0);
    EXPECT_EQ(PrefManager::GetInt("Unlocked_bg_300", 0), 1);
    EXPECT_EQ(PrefManager::GetInt("Unlocked_skin_x", 0), 0);
}

TEST_F(ShopTest, PageShowsAsManyItemsAsItHasCardsTwoToARow) {
    std::vector<Shop::Item> many{MakeItem("k0", PriceType::Coins, 0, 0, GroupType::BG, 0, true)};
    // Two items more than there are cards, so the surplus has to be left out without going past
    // the last card. The modulo keeps the values passed to BackgroundIcon between 0 and 7.
    for (int i = 1; i < ShopScreen::kCards + 2; ++i)
        many.push_back(MakeItem("k" + std::to_string(i), PriceType::Coins, 10, i % 8));
    Open(many);
    for (int i = 0; i < ShopScreen::kCards; ++i) {
        Shop::ivItem* card = shop_->uiItems[std::size_t(i)].Get();
        ASSERT_TRUE(card->gameObject()->ActiveSelf()) << i;
        EXPECT_EQ(card->myItem->key, "k" + std::to_string(i));
        // Integer division gives the row: cards 0 and 1 sit in row 0, cards 2 and 3 in row 1.
        EXPECT_EQ(card->gameObject()->Parent(), shop_->panelGroup[std::size_t(i / 2)].Get());
    }
    for (auto& row : shop_->panelGroup) EXPECT_TRUE(row->ActiveSelf());

    // A shorter catalogue: three cards in two rows, the rest hidden.
    shop_->cointiners.items = {
        MakeItem("s0", PriceType::Coins, 0, 0, GroupType::Container, 0, true),
        MakeItem("s1", PriceType::Coins, 10, 1, GroupType::Container),
        MakeItem("s2", PriceType::Coins, 10, 2, GroupType::Container)};
    shop_->OnGroupClick(int(GroupType::Container));
    // Cards left over from the longer page must be hidden. Three items fill cards 0 to 2, which
    // need rows 0 and 1, the second of them half empty.
    for (int i = 0; i < ShopScreen::kCards; ++i)
        EXPECT_EQ(shop_->uiItems[std::size_t(i)]->gameObject()->ActiveSelf(), i < 3) << i;
    for (int r = 0; r < ShopScreen::kRows; ++r)
        EXPECT_EQ(shop_->panelGroup[std::size_t(r)]->ActiveSelf(), r < 2) << r;
}

TEST_F(ShopTest, TabsHighlightTheOpenGroupAndTheShopKeepsIt) {
    Open({MakeItem("bg_a", PriceType::Coins, 0, 0, GroupType::BG, 0, true)});
    shop_->cointiners.items = {
        MakeItem("skin_a", PriceType::Coins, 0, 0, GroupType::Container, 0, true)};
    // The group's number is the index of its tab button, and the button's first child is the
    // highlight, so the order of tabs and of children matters.
    auto highlight = [&](GroupType g) {
        return shop_->groupButton[std::size_t(g)]->Children().front()->ActiveSelf();
    };
    EXPECT_EQ(shop_->items.front().key, "bg_a") << "the backgrounds open first";
    EXPECT_TRUE(highlight(GroupType::BG));
    EXPECT_FALSE(highlight(GroupType::Container));
    EXPECT_TRUE(Bar().backButton->ActiveSelf()) << "the back button comes with the shop";

    auto* page = shop_->layoutGroup->gameObject()->GetComponent<eng::ui::RectTransform>();
    // Scrolls the page away from the top first; otherwise the check for a reset to zero would pass
    // without one.
    page->SetAnchoredPosition({0, 900});
    Tap(ButtonAt(shop_->gameObject(), "TubesTab"));
    EXPECT_EQ(shop_->items.front().key, "skin_a");
    EXPECT_TRUE(highlight(GroupType::Container));
    EXPECT_FALSE(highlight(GroupType::BG));
    EXPECT_EQ(page->AnchoredPosition(), (eng::Vec2{0, 0})) << "back at the top of the page";

    shop_->gameObject()->SetActive(false);
    EXPECT_FALSE(Bar().backButton->ActiveSelf());
    // Only the shop is closed and reopened, with no tab tapped, so the group shown has to come
    // from what the shop itself kept.
    shop_->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(shop_->items.front().key, "skin_a") << "reopens on the group last chosen";
    EXPECT_TRUE(Bar().backButton->ActiveSelf());
    EXPECT_EQ(Shop::ivShop::Instance(), shop_);
}

// The shop is never opened here, so the first card has no item yet. Both calls must return without
// touching one, and the name stays Item, where a filled card takes its item's key.
TEST_F(ShopTest, CardWithoutAnItemIgnoresRefreshAndTaps) {
    Shop::ivItem* card = shop_->uiItems.front().Get();
    card->SetData();
    card->OnButtonClick();
    EXPECT_EQ(card->gameObject()->Name(), "Item");
    EXPECT_FALSE(OfferOpen());
}

// Whole numbers carry no decimal point, and a million is written out in digits, not in exponent
// form.
TEST(ShopNumber, ShortestDecimalForm) {
    const std::pair<float, const char*> cases[] = {{3, "3"}, {500, "500"}, {2.5f, "2.5"},
                                                   {0, "0"}, {-1, "-1"},   {1000000, "1000000"}};
    for (auto [value, text] : cases) EXPECT_EQ(Shop::Number(value), text) << value;
}

}  // namespace

namespace {

// Rows of at most `perRow` cards share the page's cards evenly.
TEST(ShopRowsTest, CardsAreSharedEvenlyOverTheRowsTheyNeed) {
    // The expected share comes from rounding up twice: 8 cards at 6 a row need 2 rows, so 4 in
    // each; 9 at 4 a row need 3 rows of 3; 7 at 3 need 3 rows, and 7 over 3 rounds up to 3. With
    // no cards the limit itself comes back, and a limit of 0 gives 1.
    struct Case {
        int count, perRow, inRow;
    };
    for (Case c : {Case{8, 6, 4}, Case{10, 6, 5}, Case{10, 2, 2}, Case{9, 2, 2}, Case{7, 3, 3},
                   Case{9, 4, 3}, Case{6, 6, 6}, Case{1, 2, 1}, Case{0, 2, 2}, Case{5, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.count) + " cards, " + std::to_string(c.perRow) + " a row");
        EXPECT_EQ(Shop::ivShop::CardsPerRow(c.count, c.perRow), c.inRow);
    }
}

}  // namespace
