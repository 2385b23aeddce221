/*
 * Walks the shop as a player reaches it, from the main menu's own button, and checks what the menu
 * and the next level make of it. Helpers find the shop under MenuCanvas by name on each call, so
 * OpenMenu must have run before them. OpenShop then taps the menu's button and lets the page fill
 * and lay itself out before a card is tapped.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/art/Tube.h"
#include "game/board/Holder.h"
#include "game/menus/MenuFixture.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/shop/ivShop.h"
#include "support/SettleUi.h"

namespace {

class ShopFromMenuTest : public MenuTest {
protected:
    Shop::ivShop& ShopScreen() {
        auto* go = World().Find("MenuCanvas")->Find("ShopPanel");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<Shop::ivShop>();
    }
    bool ShopOpen() { return ShopScreen().gameObject()->ActiveSelf(); }
    void OpenShop() {
        Tap("MenuPanel/ShopButton");
        ASSERT_TRUE(ShopOpen());
        // Cards are found by the item they show, so a test that taps one needs this frame to have
        // passed.
        Step();            // its first frame builds the page
        test::SettleUi();  // which is laid out as the UI is walked
    }
    eng::ui::Button* ShopButton(const std::string& path) {
        return ShopScreen().gameObject()->Find(path)->GetComponent<eng::ui::Button>();
    }
    // Hidden cards are skipped, so a key is found only while its group's tab is open.
    eng::ui::Button* Card(const std::string& key) {
        for (auto& view : ShopScreen().uiItems)
            if (view->gameObject()->ActiveInHierarchy() && view->myItem && view->myItem->key == key)
                return view->gameObject()->GetComponent<eng::ui::Button>();
        ADD_FAILURE() << "no card shows " << key;
        return nullptr;
    }
    static eng::ui::Button* BackButton() {
        return SharedPanels::topBar()->backButton->GetComponent<eng::ui::Button>();
    }
};

TEST_F(ShopFromMenuTest, BackButtonAndEscapeCloseTheShop) {
    OpenMenu();
    EXPECT_FALSE(SharedPanels::topBar()->backButton->ActiveSelf());
    OpenShop();
    EXPECT_TRUE(SharedPanels::topBar()->backButton->ActiveSelf());
    // Clicks() is compared as a difference, so taps made before this point don't matter.
    const int clicks = Clicks();
    Tap(BackButton());
    EXPECT_FALSE(ShopOpen());
    EXPECT_FALSE(SharedPanels::topBar()->backButton->ActiveSelf());
    EXPECT_EQ(Clicks(), clicks + 1);

    OpenShop();
    // Escape first closes an offer over the shop by leaving it to the offer, then the shop.
    ResourceManager::SetCoins(0);
    Tap(Card("bg_mint_meadow"));
    ASSERT_TRUE(Offer().gameObject()->ActiveSelf());
    PressKey(eng::KeyCode::Escape);
    EXPECT_TRUE(ShopOpen());
    // The Escape above left the shop open; with the offer hidden here, the next one must reach the
    // shop.
    Offer().Hide();
    PressKey(eng::KeyCode::Escape);
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
}

// A player's whole road: buy a skin with coins, put it on, play, and the board wears it.
TEST_F(ShopFromMenuTest, BoughtSkinIsWhatTheNextLevelsTubesWear) {
    OpenMenu();
    auto heroTube = [&] {
        return World()
            .Find("MenuCanvas")
            ->Find("MenuPanel/Hero/Tube")
            ->GetComponent<eng::ui::Image>()
            ->GetSprite();
    };
    // Taken before the purchase, to be compared with the title's tube after the shop closes.
    const eng::SpritePtr clearGlass = heroTube();
    // 250 coins less the 50 left after the purchase make the skin's price 200.
    ResourceManager::SetCoins(250);
    OpenShop();
    Tap(ShopButton("TubesTab"));
    Tap(Card("tube_frosted_glass"));
    ASSERT_EQ(Offer().title->GetText(), "BUY");
    Tap(Offer().coinButton.Get());
    EXPECT_EQ(ResourceManager::Coins(), 50);
    ASSERT_EQ(Offer().title->GetText(), "CONGRATULATIONS!");
    Tap(Offer().claimButton.Get());
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Container(), 0) << "bought, not yet worn";
    // The same card now answers differently: the first tap opened the offer, this one selects the
    // skin without one.
    Tap(Card("tube_frosted_glass"));
    EXPECT_EQ(ResourceManager::Container(), 1);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());

    Tap(BackButton());
    EXPECT_NE(heroTube(), clearGlass) << "the title's tubes wear the new skin too";
    Tap("MenuPanel/PlayButton");
    ASSERT_TRUE(ReachScene("Main"));
    ASSERT_NE(LevelManager::Instance(), nullptr);
    const auto& holders = LevelManager::Instance()->Holders();
    ASSERT_FALSE(holders.empty());
    // Look objects are named by skin id, here 1, the id Container() returned above. In each holder
    // exactly the looks with this name may be active.
    const std::string worn = std::string("Tube_") + art::TubeLookName(1);
    for (const auto& h : holders)
        for (const auto& look : h->holders)
            EXPECT_EQ(look->ActiveSelf(), look->Name() == worn) << look->Name();
}

}  // namespace
