/*
 * Drives the shared offer panel through taps on the top bar and on the panel's own buttons, then
 * checks stored hearts and coins, the texts and which buttons are visible. A scripted ad service
 * stands in for real videos, so each test decides whether one is available and how it ends. The
 * heart-offer tests go through one helper that sets the balance before tapping. The last tests
 * call SHOW directly to reach forms and data the top bar does not give. What a tap does depends on
 * the balance at that moment, so balances are set first.
 */
#include "game/progress/ResourceManager.h"
#include "support/ScriptedAds.h"
#include "support/SharedUIFixture.h"

namespace {

using namespace std::chrono_literals;

class OutOfHeartPanelTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        // The scripted service is installed before the first frame runs, so the ad manager meets
        // it from the start.
        ads_ = ScriptedAds::Install();
        Step();  // the ad manager's first frame
    }
    bool Open() { return Offer().gameObject()->ActiveSelf(); }
    /// Opens the heart offer through the top bar's heart button.
    void OpenHeartOffer(int hearts, int coins) {
        // The heart count must be below five here: with full hearts the same button shows the FULL
        // HEARTS message, and the title check below would fail.
        ResourceManager::SetHeart(hearts);
        ResourceManager::SetCoins(coins);
        Bar().Show(true, false);
        Tap(ButtonAt(Bar().gameObject(), "Hearts"));
        ASSERT_TRUE(Open());
        ASSERT_EQ(TextOf(Offer().title), "GET HEARTS");
    }
    ScriptedAds ads_;
};

TEST_F(OutOfHeartPanelTest, HeartOfferPaidWithCoins) {
    struct Case {
        int hearts, coins, heartsAfter;
    };
    // The price is 100 coins for two hearts, capped at five: 0 becomes 2 and 2 becomes 4, but 4
    // becomes 5, not 6. The 250-coin case keeps 150.
    for (Case c : {Case{0, 100, 2}, Case{4, 100, 5}, Case{2, 250, 4}}) {
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.coins) + " coins");
        OpenHeartOffer(c.hearts, c.coins);
        EXPECT_TRUE(Shown(Offer().coinButton));
        EXPECT_TRUE(Shown(Offer().vidoButton));
        EXPECT_FALSE(Shown(Offer().claimButton));
        EXPECT_EQ(TextOf(Offer().coin), "100");
        Tap(Offer().coinButton.Get());
        EXPECT_EQ(ResourceManager::Coins(), c.coins - 100);
        EXPECT_EQ(ResourceManager::Heart(), c.heartsAfter);
        EXPECT_FALSE(Open());
        // The bar must show the new count as soon as the purchase is made, not only the store hold
        // it.
        EXPECT_EQ(TextOf(Bar().heartCount), std::to_string(c.heartsAfter));
    }
}

TEST_F(OutOfHeartPanelTest, NinetyNineCoinsTurnTheOfferIntoFreeCoins) {
    // 99 is one coin short of the price, the closest balance that still has to be refused.
    OpenHeartOffer(0, 99);
    Tap(Offer().coinButton.Get());
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Offer().title), "FREE COINS");
    EXPECT_EQ(TextOf(Offer().description), "Not enough coins: watch a video to get 50 free coins");
    EXPECT_FALSE(Shown(Offer().coinButton));
    EXPECT_TRUE(Shown(Offer().vidoButton));
    // The countdown belongs to the heart offer, so it has to go when the same panel is refilled as
    // a coin offer.
    EXPECT_FALSE(Offer().TimerText->gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), 99) << "nothing charged";

    ads_.video->available = true;
    Tap(Offer().vidoButton.Get());
    EXPECT_EQ(ads_.video->showRequests, 1);
    // The reward now follows the new form: 99 + 50 = 149 coins, while the hearts stay at 0.
    ads_.video->WatchToEnd();
    EXPECT_EQ(ResourceManager::Coins(), 149);
    EXPECT_EQ(ResourceManager::Heart(), 0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(TextOf(Bar().coinCount), "149");
}

TEST_F(OutOfHeartPanelTest, VideoPaysOnceEvenWhenTheServiceAnswersAgain) {
    OpenHeartOffer(1, 0);
    ads_.video->available = true;
    Tap(Offer().vidoButton.Get());
    // The reward alone pays and closes the panel: 1 + 2 = 3 hearts, with no closing of the video
    // scripted first.
    ads_.video->EarnReward();
    EXPECT_EQ(ResourceManager::Heart(), 3);
    EXPECT_FALSE(Open());
    // The service may report a failed show of the same video, or a second reward.
    ads_.video->FailShow();
    // Three hearts leave room below the cap of five, so a second payment would be visible as 5.
    ads_.video->EarnReward();
    EXPECT_EQ(ResourceManager::Heart(), 3);
    EXPECT_FALSE(Open()) << "no late no-video message";
}

TEST_F(OutOfHeartPanelTest, NoVideoShowsTheInternetMessage) {
    OpenHeartOffer(0, 0);
    ads_.video->available = false;
    Tap(Offer().vidoButton.Get());
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Offer().title), "NO VIDEO");
    EXPECT_EQ(TextOf(Offer().description),
              "Sorry, no video is available right now. Check your internet connection!");
    EXPECT_EQ(Offer().icon->GetSprite(), Offer().icons[OutOfHeartPanel::kIconVideo]);
    EXPECT_FALSE(Shown(Offer().coinButton));
    EXPECT_FALSE(Shown(Offer().vidoButton));
    EXPECT_TRUE(Shown(Offer().claimButton));
    EXPECT_FALSE(Offer().action) << "the information form drops the offer";
    // With the action dropped, this tap only closes the message; the heart count stays at 0.
    Tap(Offer().claimButton.Get());
    EXPECT_FALSE(Open());
    EXPECT_EQ(ResourceManager::Heart(), 0);
}

TEST_F(OutOfHeartPanelTest, ClosingTheVideoEarlyLeavesTheOfferAsItWas) {
    OpenHeartOffer(2, 0);
    ads_.video->available = true;
    Tap(Offer().vidoButton.Get());
    // Opened and closed with no reward between. The title must stay GET HEARTS, which tells a
    // video broken off from one that was not available.
    ads_.video->Open();
    ads_.video->Close();
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Offer().title), "GET HEARTS");
    EXPECT_EQ(ResourceManager::Heart(), 2);
}

TEST_F(OutOfHeartPanelTest, HeartOfferClosesItselfWhenAHeartArrives) {
    // 4 is filled up by the award and 1 is still short after it; the offer has to close in both
    // cases.
    for (int hearts : {4, 1}) {
        SCOPED_TRACE(std::to_string(hearts) + " hearts");
        OpenHeartOffer(hearts, 0);
        // A heart is due five minutes after this reference. It is read again on each pass, because
        // the clock was moved on by the one before.
        const auto ref = Bar().StartTime_;
        eng::WallClock::Set(ref + 4min + 59s);
        Step();
        // One second before the award the label already reads zero while the panel is still open,
        // so closing must follow the heart and not the label.
        EXPECT_EQ(TextOf(Offer().TimerText), "00 : 00");
        EXPECT_TRUE(Open());
        eng::WallClock::Set(ref + 5min);
        Step();
        EXPECT_EQ(ResourceManager::Heart(), hearts + 1);
        EXPECT_FALSE(Open()) << "closed in the frame of the award";
    }
}

TEST_F(OutOfHeartPanelTest, FullHeartsShowAMessageInsteadOfTheOffer) {
    // No balance is set: the starting hearts already count as full.
    Bar().Show(true, false);
    Tap(ButtonAt(Bar().gameObject(), "Hearts"));
    EXPECT_EQ(TextOf(Offer().title), "FULL HEARTS");
    EXPECT_EQ(TextOf(Offer().description), "Your hearts are full. Let's play!");
    EXPECT_TRUE(Shown(Offer().claimButton));
    EXPECT_FALSE(Shown(Offer().vidoButton));
}

TEST_F(OutOfHeartPanelTest, FreeCoinsFromTheTopBarAreVideoOnly) {
    // Ten coins would not pay for anything, yet the text has no "Not enough coins" part, since
    // this form was asked for directly. The video brings 10 + 50 = 60.
    ResourceManager::SetCoins(10);
    Bar().Show(true, false);
    Tap(ButtonAt(Bar().gameObject(), "Coins"));
    EXPECT_EQ(TextOf(Offer().title), "FREE COINS");
    EXPECT_EQ(TextOf(Offer().description), "Watch a video to get 50 free coins");
    EXPECT_FALSE(Shown(Offer().coinButton));
    EXPECT_TRUE(Shown(Offer().vidoButton));
    ads_.video->available = true;
    Tap(Offer().vidoButton.Get());
    ads_.video->WatchToEnd();
    EXPECT_EQ(ResourceManager::Coins(), 60);
}

TEST_F(OutOfHeartPanelTest, IconIsTakenModuloTheNumberOfImages) {
    ASSERT_EQ(Offer().icons.size(), 7u);
    // With seven images 8 gives 1 and 7 gives 0. For -1 the C++ remainder is -1, so the index has
    // to be brought back into range, to 6.
    for (auto [number, index] : {std::pair{8, 1}, {6, 6}, {7, 0}, {-1, 6}}) {
        OutOfHeartPanel::Data d;
        d.Icon = number;
        Offer().SHOW(d);
        EXPECT_EQ(Offer().icon->GetSprite(), Offer().icons[std::size_t(index)]) << number;
        // The picture's box takes the width of the chosen image, so it must change along with the
        // sprite.
        EXPECT_EQ(Offer().icon->gameObject()->GetComponent<eng::ui::RectTransform>()->SizeDelta().x,
                  float(Offer().icons[std::size_t(index)]->Width()));
    }
}

TEST_F(OutOfHeartPanelTest, InformationFormHasOnlyTheClaimButtonWhateverThePrice) {
    OutOfHeartPanel::Data d;
    d.Title = "Chapter Reward";
    d.Coins = 100;
    d.hint = "small print";
    // No action is passed, and that makes this the information form; the 100 coins in the data do
    // not bring up the coin button.
    Offer().SHOW(d);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Shown(Offer().coinButton));
    EXPECT_FALSE(Shown(Offer().vidoButton));
    EXPECT_TRUE(Shown(Offer().claimButton));
    EXPECT_EQ(TextOf(Offer().hit), "small print");
}

TEST_F(OutOfHeartPanelTest, PictureFormKeepsTheActionAndHidesWhatItLacks) {
    int paid = 0;
    OutOfHeartPanel::Data d;
    d.Coins = 100;
    d.isTimer = true;
    d.hint = "old hint";
    // This first form sets an action, a timer and a hint, so the picture form that follows has
    // something to keep and something to clear.
    Offer().SHOW(d, [&] { ++paid; });
    Offer().SHOW("UNLOCKED!", "Enjoy", nullptr);
    EXPECT_FALSE(Offer().data);
    EXPECT_TRUE(Offer().action) << "left unchanged";
    EXPECT_FALSE(Offer().icon->gameObject()->ActiveSelf());
    EXPECT_FALSE(Offer().TimerText->gameObject()->ActiveSelf());
    EXPECT_EQ(TextOf(Offer().hit), "");
    EXPECT_TRUE(Shown(Offer().claimButton));
    EXPECT_FALSE(Shown(Offer().coinButton));
    Step(3);
    EXPECT_TRUE(Open()) << "no heart countdown closes a picture";
    EXPECT_EQ(paid, 0);
}

TEST_F(OutOfHeartPanelTest, AnActionMayOpenTheNextOfferInThePanel) {
    // A paid reset with no heart left: the heart offer follows in the same panel.
    ResourceManager::SetCoins(200);
    ResourceManager::SetHeart(0);
    Bar().Show(true, true);
    OutOfHeartPanel::Data d;
    d.Title = "RESET LEVEL";
    d.Coins = 100;
    // The action refills the panel while the tap on its coin button is still being handled.
    // Closing the panel after the action would hide the new offer. Only the first price is taken:
    // 200 - 100 = 100.
    Offer().SHOW(d, [this] { Offer().BuyHeart(); });
    Tap(Offer().coinButton.Get());
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Offer().title), "GET HEARTS");
    EXPECT_EQ(ResourceManager::Coins(), 100);
}

}  // namespace
