#pragma once
// The shop screen as the menu builds it, on a canvas of its own, over the shared UI with the
// real offer panel and a scripted video service. Tests hand it catalogues of their own.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/ShopContent.h"
#include "game/scenes/ShopScreen.h"
#include "game/shop/ivShop.h"
#include "support/ScriptedAds.h"
#include "support/SettleUi.h"
#include "support/SharedUIFixture.h"

class ShopTest : public SharedUITest {
protected:
    using Item = Shop::Item;
    using PriceType = Shop::PriceType;
    using GroupType = Shop::GroupType;

    void SetUp() override {
        SharedUITest::SetUp();
        ads_ = ScriptedAds::Install();
        Step();  // the ad manager's first frame
        auto* canvas = eng::GameObject::Create("ShopCanvas");
        canvas->AddComponent<eng::ui::Canvas>();
        shop_ = ShopScreen::Build(canvas);
    }

    static Item MakeItem(std::string key, PriceType type, float price, int value,
                         GroupType group = GroupType::BG, int level = 0, bool isDefault = false) {
        Item it;
        it.key = std::move(key);
        it.unlcokedType = type;
        it.unlockedValue = price;
        it.Value = value;
        it.Group = group;
        it.unlockedLevel = level;
        it.isDefault = isDefault;
        it.Title = "Title " + it.key;
        it.Description = "About " + it.key;
        if (group == GroupType::BG) it.Icon = ShopContent::BackgroundIcon(value);
        return it;
    }
    /// Opens the shop on `items` (backgrounds unless they are skins) and lets it start.
    void Open(std::vector<Item> items, GroupType group = GroupType::BG) {
        (group == GroupType::BG ? shop_->backgrounds : shop_->cointiners).items = std::move(items);
        shop_->gameObject()->SetActive(true);
        Step();
        if (group != GroupType::BG) shop_->OnGroupClick(int(group));
    }

    /// The card showing the item `key`; fails when none does.
    Shop::ivItem* Card(const std::string& key) {
        for (auto& view : shop_->uiItems)
            if (view->gameObject()->ActiveInHierarchy() && view->myItem && view->myItem->key == key)
                return view.Get();
        ADD_FAILURE() << "no card shows " << key;
        return nullptr;
    }
    eng::ui::Button* CardButton(const std::string& key) {
        Shop::ivItem* card = Card(key);
        return card ? card->gameObject()->GetComponent<eng::ui::Button>() : nullptr;
    }
    /// Scrolls the page so that the card of `key` is on screen, then taps it.
    void TapCard(const std::string& key) {
        Shop::ivItem* card = Card(key);
        ASSERT_NE(card, nullptr);
        ScrollTo(card);
        Tap(card->gameObject()->GetComponent<eng::ui::Button>());
    }
    void ScrollTo(Shop::ivItem* card) {
        test::SettleUi();  // lays the rows out
        auto* content = shop_->layoutGroup->gameObject()->GetComponent<eng::ui::RectTransform>();
        const float row = card->gameObject()
                              ->Parent()
                              ->GetComponent<eng::ui::RectTransform>()
                              ->AnchoredPosition()
                              .y;
        content->SetAnchoredPosition({0, -row - 400});
        if (content->AnchoredPosition().y < 0) content->SetAnchoredPosition({0, 0});
    }

    /// Which of the card's markers are shown, as letters in a fixed order: C coin, V video,
    /// L level, K lock, U in use, S select, M claim.
    static std::string Markers(const Shop::ivItem& card) {
        std::string s;
        const std::pair<char, const eng::Handle<eng::GameObject>*> marks[] = {
            {'C', &card.coin},     {'V', &card.video},  {'L', &card.level}, {'K', &card.locked},
            {'U', &card.selected}, {'S', &card.select}, {'M', &card.claim}};
        for (auto [letter, h] : marks)
            if ((*h)->ActiveSelf()) s += letter;
        return s;
    }

    bool OfferOpen() { return Offer().gameObject()->ActiveSelf(); }
    /// Taps the offer's video button and plays the video to its end.
    void WatchVideo() {
        ads_.video->available = true;
        Tap(Offer().vidoButton.Get());
        ads_.video->WatchToEnd();
        Step();
    }

    ScriptedAds ads_;
    Shop::ivShop* shop_ = nullptr;
};
