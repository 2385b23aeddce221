/*
 * Checks that a guard overlay blocks the game without a network when the require-network setting
 * is on, and that nothing blocks when it is off. The tests set a static setting and a static
 * network status, open the menu, play on into the game scene and read the guard's canvas and the
 * time scale. The setting has to be in place before the scene opens, because the tests look for
 * the guard right after OpenMenu().
 */
#include <gtest/gtest.h>

#include "engine/net/NetworkStatus.h"
#include "engine/net/WebRequest.h"
#include "game/menus/MenuFixture.h"
#include "game/net/InternetAvailabilityCheck.h"
#include "game/net/InternetTime.h"
#include "game/net/OfflineEarning.h"
#include "game/scenes/NetworkObjects.h"

namespace {

using eng::NetworkReachability;
using eng::NetworkStatus;

class NetworkGuardSceneTest : public MenuTest {
protected:
    // The setting and the faked status are static and would leak into the next test, so both are
    // reset here.
    void TearDown() override {
        NetworkObjects::SetRequireNetwork(false);
        NetworkStatus::Clear();
        MenuTest::TearDown();
    }
    // Looks the guard up afresh on each call, since a scene change replaces it. A guard already
    // being destroyed counts as absent.
    InternetAvailabilityCheck* Guard() {
        eng::GameObject* go = World().Find("InternetAvailabilityCheck");
        return go && !go->IsDestroying() ? go->GetComponent<InternetAvailabilityCheck>() : nullptr;
    }
    // Needs a living guard: Guard() is dereferenced unchecked, so callers assert it first.
    eng::ui::Button* CheckButton() {
        return Guard()
            ->NoInternetConnectionPanel()
            ->Find("CheckButton")
            ->GetComponent<eng::ui::Button>();
    }
};

TEST_F(NetworkGuardSceneTest, OffByDefaultNoSceneBlocksAndTheTimeServiceIdlesInTheGameScene) {
    ASSERT_FALSE(NetworkObjects::RequireNetwork());
    // With no network at all, a missing guard can only come from the setting being off.
    NetworkStatus::Set(NetworkReachability::None);
    OpenMenu();
    EXPECT_EQ(Guard(), nullptr);
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);

    Tap("MenuPanel/PlayButton");
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_EQ(Guard(), nullptr);
    ASSERT_NE(InternetTime::Instance(), nullptr) << "the game scene carries the time service";
    EXPECT_NE(World().Find("OfflineEarning")->GetComponent<OfflineEarning>(), nullptr);
    Step(120);
    EXPECT_EQ(eng::WebRequest::RunningWorkers(), 0) << "nothing asks the time service";
    EXPECT_EQ(InternetTime::Instance()->now, DateTime{});
}

TEST_F(NetworkGuardSceneTest, WithTheSettingOnTheMenuAndTheGameSceneBlockWithoutANetwork) {
    NetworkObjects::SetRequireNetwork(true);
    NetworkStatus::Set(NetworkReachability::None);
    OpenMenu();
    ASSERT_NE(Guard(), nullptr);
    EXPECT_TRUE(Guard()->Canvas()->ActiveSelf());
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);

    // The overlay takes every tap: quick play under it cannot be reached.
    eng::ui::Button* play = MenuButton("MenuPanel/PlayButton");
    const eng::Vec2 at =
        play->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    EXPECT_NE(eng::ui::EventSystem::Raycast(at).button, play);
    TapScreen(at);
    Step(60);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");

    // A local network is enough for the guard to let the player go on.
    NetworkStatus::Set(NetworkReachability::LocalNetwork);
    Tap(CheckButton());
    Step(60 * 2 + 1);
    EXPECT_FALSE(Guard()->Canvas()->ActiveSelf());
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);

    Tap("MenuPanel/PlayButton");
    ASSERT_TRUE(ReachScene("Main"));
    ASSERT_NE(Guard(), nullptr) << "the game scene carries its own guard";
    EXPECT_FALSE(Guard()->Canvas()->ActiveSelf());
    NetworkStatus::Set(NetworkReachability::None);
    ASSERT_TRUE(StepUntil([&] { return Guard()->Canvas()->ActiveSelf(); }, 60 * 6));
    EXPECT_EQ(eng::Time::TimeScale(), 0.f);
}

}  // namespace
