/*
 * Checks the guard that halts the game behind an overlay, with the time scale at 0, while there is
 * no network. The guard looks at the network at its start and then every kLookSeconds of real
 * time. Once it blocks it stops looking, and only the check button starts a search, whose end
 * after kSearchSeconds either frees the game or brings the button back. The tests set
 * NetworkStatus by hand, place the guard and step frames, so the order of those calls decides what
 * the first look finds.
 */
#include "game/net/InternetAvailabilityCheck.h"
#include "support/SettleUi.h"

#include <gtest/gtest.h>

#include "engine/net/NetworkStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/NetworkObjects.h"
#include "support/EngineFixture.h"

namespace {

using eng::NetworkReachability;
using eng::NetworkStatus;

class InternetAvailabilityCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tests start with a network; one that wants none sets it before Place().
        NetworkStatus::Set(NetworkReachability::LocalNetwork);
    }
    void TearDown() override {
        // The status is static, so it is cleared here and does not reach the next test.
        NetworkStatus::Clear();
        EngineTest::TearDown();
    }
    /// The guard as the scenes build it, with its overlay.
    void Place() { guard = NetworkObjects::AddGuard(); }

    // These three read each object's own switch and not its parents', so the no-connection panel
    // can be on while the overlay around it is hidden.
    bool Overlay() const { return guard->Canvas()->ActiveSelf(); }
    bool NoConnectionPanel() const { return guard->NoInternetConnectionPanel()->ActiveSelf(); }
    bool SearchPanel() const { return guard->SearchInternetConnectionPanel()->ActiveSelf(); }
    // Real time runs on while the time scale is 0, so waits are measured with it; game time would
    // stand still during a block.
    static double Now() { return eng::Time::RealtimeSinceStartup(); }
    static float Scale() { return eng::Time::TimeScale(); }
    /// Steps frames until `t` seconds of real time have gone by since the app started.
    void StepTo(double t) {
        while (Now() < t - 1e-9) Step();
    }
    /// Presses the overlay's check button the way a player does: a tap on its middle.
    void PressCheck() {
        auto* button = guard->NoInternetConnectionPanel()
                           ->Find("CheckButton")
                           ->GetComponent<eng::ui::Button>();
        // The layout has to be settled first, or the middle of the button might be taken from an
        // old place.
        test::SettleUi();
        const eng::Vec2 at =
            button->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        ASSERT_EQ(eng::ui::EventSystem::Raycast(at).button, button) << "the button is covered";
        TapScreen(at);
    }
    /// Drops the network and presses the check button once the overlay is up.
    void BlockAndPress() {
        // The network goes before the guard is placed, so its very first look, in the Step below,
        // blocks.
        NetworkStatus::Set(NetworkReachability::None);
        Place();
        Step();
        ASSERT_TRUE(Overlay());
        PressCheck();
    }

    // Set by Place() and not owned; it dangles once the guard is destroyed, so a test that does
    // that must not use it again without a new Place().
    InternetAvailabilityCheck* guard = nullptr;
};

TEST_F(InternetAvailabilityCheckTest, AnyRouteCountsAsANetworkAndPlayGoesOn) {
    for (auto status : {NetworkReachability::LocalNetwork, NetworkReachability::MobileData}) {
        SCOPED_TRACE(int(status));
        NetworkStatus::Set(status);
        Place();
        // 12 s at 60 frames a second, long enough for two more looks at 5 s apart.
        Step(60 * 12);
        EXPECT_FALSE(Overlay());
        EXPECT_TRUE(NoConnectionPanel()) << "ready inside the hidden overlay";
        EXPECT_FALSE(SearchPanel());
        EXPECT_EQ(Scale(), 1.f);
        // Removes this round's guard, so the next Place() does not leave two of them watching at
        // once.
        eng::DestroyImmediate(guard->gameObject());
    }
}

TEST_F(InternetAvailabilityCheckTest, NoNetworkAtTheStartBlocksAtOnceAndOnlyTheButtonSearches) {
    NetworkStatus::Set(NetworkReachability::None);
    Place();
    Step();
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(NoConnectionPanel());
    EXPECT_FALSE(SearchPanel());
    EXPECT_EQ(Scale(), 0.f);

    // The network is back, yet 12 s of frames change nothing: the way out goes through the button.
    NetworkStatus::Set(NetworkReachability::LocalNetwork);
    Step(60 * 12);
    EXPECT_TRUE(Overlay()) << "no search of its own while blocked";
    EXPECT_EQ(Scale(), 0.f);
}

TEST_F(InternetAvailabilityCheckTest, LosingTheNetworkBetweenTwoLooksBlocksAtTheNextLook) {
    Place();
    Step();  // the first look: a network
    const double firstLook = Now();
    // The loss falls 1.5 s after a look, so about 3.5 s remain until the next one.
    StepTo(firstLook + 1.5);
    NetworkStatus::Set(NetworkReachability::None);
    const double lost = Now();

    // Stops three frames short of the look, to show that the loss is not noticed early.
    StepTo(firstLook + InternetAvailabilityCheck::kLookSeconds - 0.05);
    EXPECT_FALSE(Overlay()) << "the next look is 5 s after the first";
    EXPECT_EQ(Scale(), 1.f);
    ASSERT_TRUE(StepUntil([&] { return Overlay(); }, 60));
    // However the loss falls between two looks, the wait is at most one full interval.
    EXPECT_LE(Now() - lost, InternetAvailabilityCheck::kLookSeconds);
    EXPECT_EQ(Scale(), 0.f);
    EXPECT_TRUE(NoConnectionPanel());
}

TEST_F(InternetAvailabilityCheckTest, TheLooksCountRealTimeWhateverTheTimeScale) {
    Place();
    Step();
    eng::Time::SetTimeScale(0.25f);  // as if something slowed the game down
    const double firstLook = Now();
    NetworkStatus::Set(NetworkReachability::None);
    // At a quarter of the speed, 5 s of game time would take 20 s; the limit of 360 frames is 6 s,
    // so a count in game time would fail here.
    ASSERT_TRUE(StepUntil([&] { return Overlay(); }, 60 * 6));
    // A look can only happen on a frame, hence the slack of one frame.
    EXPECT_NEAR(Now() - firstLook, InternetAvailabilityCheck::kLookSeconds, 1.0 / 60 + 1e-9);
}

TEST_F(InternetAvailabilityCheckTest, CheckingWhileStillOfflineShowsTheSearchForTwoSeconds) {
    BlockAndPress();
    const double pressed = Now();
    EXPECT_TRUE(SearchPanel());
    EXPECT_FALSE(NoConnectionPanel());
    EXPECT_TRUE(Overlay());

    StepTo(pressed + InternetAvailabilityCheck::kSearchSeconds - 0.05);
    EXPECT_TRUE(SearchPanel()) << "the search lasts 2 s of real time, though game time stands";
    // About three frames are left of the 2 s, so ten are plenty.
    ASSERT_TRUE(StepUntil([&] { return !SearchPanel(); }, 10));
    EXPECT_TRUE(NoConnectionPanel());
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(Scale(), 0.f);

    // The panel is back, so the player can try again, with the same outcome.
    PressCheck();
    EXPECT_TRUE(SearchPanel());
    // 3 s outlast the 2 s search, so the second failure has come round as well.
    Step(60 * 3);
    EXPECT_TRUE(NoConnectionPanel());
    EXPECT_TRUE(Overlay());
}

TEST_F(InternetAvailabilityCheckTest, FindingTheNetworkHidesTheOverlayAndWatchesAgain) {
    BlockAndPress();
    NetworkStatus::Set(NetworkReachability::MobileData);
    EXPECT_TRUE(Overlay()) << "only the end of the search decides";
    // 120 frames make the 2 s; the extra one is for the frame on which the end of the search is
    // noticed.
    Step(60 * 2 + 1);
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(SearchPanel());
    EXPECT_TRUE(NoConnectionPanel()) << "ready for the next time the overlay shows";
    EXPECT_EQ(Scale(), 1.f);

    // Watching again: a later loss blocks within one look.
    const double found = Now();
    // Loses the network a second into the new interval, so that a look has to find it and not the
    // moment of release.
    Step(60);
    NetworkStatus::Set(NetworkReachability::None);
    ASSERT_TRUE(StepUntil([&] { return Overlay(); }, 60 * 6));
    // Counted from the release, not from the loss: one interval, and a frame of slack.
    EXPECT_LE(Now() - found, InternetAvailabilityCheck::kLookSeconds + 1.0 / 60 + 1e-9);
    EXPECT_EQ(Scale(), 0.f);
}

TEST_F(InternetAvailabilityCheckTest, GoingWhileBlockingEndsItsSearchAndGivesTimeBack) {
    BlockAndPress();
    // With the network back, a search that ran on would hide both panels at its end, and the last
    // two checks would notice.
    NetworkStatus::Set(NetworkReachability::LocalNetwork);
    // Fetched while the guard is still there, since they are reached through it.
    eng::GameObject* overlay = guard->Canvas();
    eng::GameObject* search = guard->SearchInternetConnectionPanel();
    eng::DestroyImmediate(guard);  // the component only: its panels stay to be looked at
    EXPECT_EQ(Scale(), 1.f) << "the next scene must not start frozen";
    Step(60 * 3);
    EXPECT_TRUE(search->ActiveSelf()) << "the search ended with its guard, before its end";
    EXPECT_TRUE(overlay->ActiveSelf());
}

}  // namespace
