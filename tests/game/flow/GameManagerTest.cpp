/*
 * Checks how GameManager moves between scenes, with and without the loading cover, and how it
 * starts a level at the cost of a heart. Step and StepUntil advance the frames by hand, and the
 * outcome is read from SceneManager, ResourceManager, LevelManager and the cover. A covered
 * request opens the cover, changes the scene, waits for pending art up to a limit and then closes;
 * an uncovered one changes the scene at the end of the frame. Requests made while another is on
 * its way are dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "game/flow/LoadingPanel.h"
#include "game/menus/MenuFixture.h"
#include "game/panels/SharedPanels.h"

namespace {

using Korvane::GameManager;

// The cover's handler captures this fixture, so the fixture has to outlive any change the cover
// reports. Googletest builds a new fixture for each test, which starts the count at 0.
class GameManagerTest : public MenuTest {
protected:
    /// Counts every open and close of the loading cover.
    void WatchCover() {
        // Both arguments are ignored, so an opening and a closing count alike and 0 means that
        // neither happened.
        Cover().ShowStateChanged.Subscribe([this](IShowHideable*, bool) { ++coverChanges_; });
    }
    int coverChanges_ = 0;
};

TEST_F(GameManagerTest, InitialisationAsksForSixtyFramesPerSecond) {
    Reboot();
    // Starting from 30 proves that the 60 comes from GameManager; a rate of 60 already in place
    // would pass by itself.
    eng::Time::SetTargetFrameRate(30);
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(eng::Time::TargetFrameRate(), 60);
    EXPECT_EQ(GameManager::RewardedCount(), Korvane::GameManagerCounters::RewardedCount());
}

TEST_F(GameManagerTest, WithoutTheCoverTheSceneChangesAtTheEndOfTheFrame) {
    OpenMenu();
    // Subscribed after the menu is open, so that changes made while opening it are not counted.
    WatchCover();
    // 7 differs from the 3 passed to LoadScene, so a speed wrongly applied would show.
    Cover().SetSpeed(7);
    GameManager::LoadScene("Main", false, 3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    Step(30);
    EXPECT_EQ(coverChanges_, 0) << "the cover is never opened";
    EXPECT_FLOAT_EQ(Cover().Speed(), 7) << "nor is its speed touched";
    EXPECT_EQ(Cover().CurrentShowState(), ShowState::Hide);
}

TEST_F(GameManagerTest, WithNoCoverInTheRegistryTheSceneChangesAtOnce) {
    Reboot();
    eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // A cover in the registry would send the request down the ordinary covered path, and the
    // fallback would go untested.
    ASSERT_EQ(SharedPanels::LoadingPanel(), nullptr);
    GameManager::LoadScene("MainMenu", true, 5);
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(GameManagerTest, CoverOpensFullyBeforeTheLoadAndClosesOverTheNewScene) {
    int framesAtSpeed[2] = {};
    const float speeds[2] = {1, 5};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(speeds[i]);
        OpenMenu();
        GameManager::LoadScene("Main", true, speeds[i]);
        EXPECT_FLOAT_EQ(Cover().Speed(), speeds[i]);
        EXPECT_EQ(Cover().CurrentShowState(), ShowState::ShowAnimation);
        int frames = 0;
        // The cap of 600 frames turns a load that never comes into a failed assertion below
        // instead of an endless loop.
        while (eng::SceneManager::ActiveSceneName() == "MainMenu" && frames < 600) {
            // Checked before each Step, so the last check falls in the frame that performs the
            // load.
            ASSERT_EQ(Cover().CurrentShowState(), ShowState::ShowAnimation)
                << "no load before the cover is fully open";
            Step();
            ++frames;
        }
        ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
        ASSERT_NE(LevelManager::Instance(), nullptr);
        EXPECT_EQ(Cover().CurrentShowState(), ShowState::Show)
            << "the cover stays while the new scene is drawn for the first time";
        Step();
        EXPECT_EQ(Cover().CurrentShowState(), ShowState::HideAnimation)
            << "and starts closing at the end of that frame when it needs nothing painted";
        ASSERT_TRUE(StepUntil([] { return Cover().CurrentShowState() == ShowState::Hide; }));
        EXPECT_FALSE(Cover().gameObject()->ActiveSelf());
        framesAtSpeed[i] = frames;
    }
    EXPECT_LT(framesAtSpeed[1], framesAtSpeed[0]) << "a faster cover loads sooner";
}

// The cover stays over a scene whose pictures are still being painted on other threads, so
// the scene never shows with holes, but never longer than its limit.
TEST_F(GameManagerTest, TheCoverStaysWhileTheNewScenesArtIsPaintedUpToItsLimit) {
    struct Case {
        int paintingFrames;  // after the load
        int closesAfter;     // frames after the load; the limit counts from the first
    };
    const int limit = int(LoadingPanel::kArtWaitLimit * 60);
    // With art pending for 4 frames, the flag drops before the fifth Step and the cover closes
    // after 5. The third case ends just inside the limit. The last would paint for 10000 frames,
    // so only the limit can close the cover.
    for (Case k : {Case{0, 1}, Case{4, 5}, Case{limit - 2, limit - 1}, Case{10000, limit + 1}}) {
        SCOPED_TRACE(k.paintingFrames);
        OpenMenu();
        eng::RecordingPlatformServices& services = *eng::Platform::Recording();
        GameManager::LoadScene("Main", true, 5);
        ASSERT_TRUE(StepUntil([] { return eng::SceneManager::ActiveSceneName() == "Main"; }));
        // Raised once the new scene is active, so the frames counted below start at the load.
        services.artPending = true;
        int frames = 0;
        while (Cover().CurrentShowState() == ShowState::Show && frames < 1000) {
            if (frames == k.paintingFrames) services.artPending = false;
            Step();
            ++frames;
        }
        // The 10000 case never reaches the frame that clears the flag, so it is cleared here
        // before the next case.
        services.artPending = false;
        EXPECT_EQ(Cover().CurrentShowState(), ShowState::HideAnimation);
        EXPECT_NEAR(frames, k.closesAfter, 1);
        ASSERT_TRUE(StepUntil([] { return Cover().CurrentShowState() == ShowState::Hide; }));
    }
}

TEST_F(GameManagerTest, LoadGameSpendsAHeartUncheckedAndHandsTheRecordToTheBoard) {
    struct Case {
        int hearts, left;
    };
    auto& store = *ResourceManager::Instance();
    // 5 leaves 4 and 1 leaves 0, while 0 stays at 0 instead of going negative and the level still
    // loads.
    for (Case k : {Case{5, 4}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(k.hearts);
        OpenMenu();
        ResourceManager::SetHeart(k.hearts);
        const ::LoadGameData data{GameMode::Hard, store.GetLevel(40), 40};
        GameManager::LoadGame(data, false, 1);
        // Read before any Step: the heart is spent and the record stored within the call, not when
        // the scene changes.
        EXPECT_EQ(ResourceManager::Heart(), k.left);
        EXPECT_EQ(GameManager::LoadGameData(), data);
        Step();
        ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "Main") << "loaded whatever the hearts";
        LevelManager* board = LevelManager::Instance();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->LevelNo(), 40);
        EXPECT_EQ(board->GameMode(), GameMode::Hard);
        EXPECT_EQ(board->Level(), data.Level);
        EXPECT_FALSE(Cover().Showing());
    }
}

}  // namespace

namespace {

// A double tap on a level start, or two starts in one frame, must cost one heart and load once.
TEST_F(GameManagerTest, ASecondStartWhileALoadIsOnItsWayIsIgnored) {
    struct Case {
        bool cover;
        const char* why;
    };
    auto& store = *ResourceManager::Instance();
    for (Case c :
         {Case{true, "while the cover opens"}, Case{false, "before the end of the frame"}}) {
        SCOPED_TRACE(c.why);
        OpenMenu();
        ResourceManager::SetHeart(5);
        GameManager::LoadGame({GameMode::Easy, store.GetLevel(3), 3}, c.cover, 1);
        // Asks for a different level, so the number on the board tells which request won.
        EXPECT_NO_THROW(GameManager::LoadGame({GameMode::Easy, store.GetLevel(4), 4}, c.cover, 1));
        EXPECT_NO_THROW(GameManager::LoadScene("MainMenu", c.cover, 5));
        // 5 less one start is 4; a second charge would leave 3.
        EXPECT_EQ(ResourceManager::Heart(), 4);
        ASSERT_TRUE(StepUntil([] { return eng::SceneManager::ActiveSceneName() == "Main"; }));
        EXPECT_EQ(LevelManager::Instance()->LevelNo(), 3) << "the first request wins";
        // Waits for the cover to finish, then checks the scene again, since a MainMenu request
        // that was merely delayed would have replaced Main by now.
        ASSERT_TRUE(StepUntil([] { return Cover().CurrentShowState() == ShowState::Hide; }));
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    }
}

TEST_F(GameManagerTest, ALoadWhileTheCoverClosesHappensUnderIt) {
    OpenMenu();
    GameManager::LoadScene("Main", true, 5);
    ASSERT_TRUE(StepUntil([] { return Cover().CurrentShowState() == ShowState::HideAnimation; }));
    EXPECT_NO_THROW(GameManager::LoadScene("MainMenu", true, 5));
    // One Step is enough because the cover, still on screen while closing, does not have to open
    // fully again first.
    Step();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(StepUntil([] { return Cover().CurrentShowState() == ShowState::Hide; }));
}

}  // namespace
