/*
 * Checks what a scene load destroys and what it spares. Builders are registered under a name and
 * create their objects when that scene loads; LoadSceneNow switches at once, while LoadScene waits
 * for the end of the frame. Objects marked DontDestroyOnLoad survive with their children, and the
 * rest go, together with their waiting routines. Handles serve as probes, since they turn false
 * once their object is destroyed.
 */
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

int g_resumed = 0;
eng::Routine WaitThenCount() {
    co_await eng::WaitSeconds{1};
    ++g_resumed;
}

struct Waiter : eng::Component {
    void Start() override { StartCoroutine(WaitThenCount()); }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is a global that outlives each test, so it has to start from zero here.
        g_resumed = 0;
        eng::SceneManager::Register("One", [] {
            eng::GameObject::Create("board")->AddComponent<Waiter>();
            eng::GameObject::Create("child", eng::GameObject::Create("root1"));
        });
        eng::SceneManager::Register("Two", [] { eng::GameObject::Create("menu"); });
    }
};

TEST_F(SceneTest, LoadDropsSceneObjectsAndTheirWaitingRoutinesKeepsSurvivors) {
    auto* keeper = eng::GameObject::Create("keeper");
    eng::GameObject::Create("kept child", keeper);
    keeper->DontDestroyOnLoad();
    eng::SceneManager::LoadSceneNow("One");
    Step();  // the board's routine starts and waits one second
    eng::Handle<eng::GameObject> board(World().Find("board"));
    ASSERT_TRUE(board);
    EXPECT_EQ(World().Routines().Count(), 1u);

    eng::SceneManager::LoadScene("Two");
    EXPECT_TRUE(board) << "a requested load waits for the end of the frame";
    Step();
    EXPECT_FALSE(board);
    EXPECT_EQ(World().Find("root1"), nullptr);
    EXPECT_NE(World().Find("menu"), nullptr);
    EXPECT_NE(World().Find("kept child"), nullptr);
    EXPECT_EQ(World().Routines().Count(), 0u);
    // About two seconds at 1/60 s a step, well past the one-second wait, so a routine left behind
    // would have counted by now.
    Step(120);
    EXPECT_EQ(g_resumed, 0) << "a routine of a destroyed scene must never resume";
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Two");
}

TEST_F(SceneTest, UnknownSceneNamesTheScene) {
    try {
        eng::SceneManager::LoadScene("Nowhere");
        FAIL() << "expected an error";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
    }
}

TEST_F(SceneTest, SurvivorMovedToRootWhenMarkedFromInsideATree) {
    auto* parent = eng::GameObject::Create("parent");
    auto* manager = eng::GameObject::Create("manager", parent);
    // The parent is not marked and goes with the load, so the manager survives only if it is no
    // longer part of that tree.
    manager->DontDestroyOnLoad();
    eng::Handle<eng::GameObject> h(manager);
    eng::SceneManager::LoadSceneNow("Two");
    EXPECT_TRUE(h);
    EXPECT_EQ(h->Parent(), nullptr);
}

struct DestroysOnDestroy : eng::Component {
    eng::Handle<eng::GameObject> target;
    // Destroy queues the target where DestroyImmediate would act at once, so the request arrives
    // while the load is already tearing down the scene.
    void OnDestroy() override { eng::Destroy(target.Get()); }
};

TEST_F(SceneTest, DestroyQueuedByASceneObjectsOnDestroyStillHappensAtTheLoad) {
    auto* keeper = eng::GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    eng::Handle<eng::GameObject> kept(keeper);
    eng::GameObject::Create("board")->AddComponent<DestroysOnDestroy>()->target = keeper;
    // Destroying the board puts the keeper in the queue halfway through the load. No Step follows,
    // so the load itself must carry out that request before it returns.
    eng::SceneManager::LoadSceneNow("Two");
    EXPECT_FALSE(kept) << "a survivor whose destruction was asked for must not linger";
    EXPECT_EQ(World().Find("keeper"), nullptr);
    EXPECT_NE(World().Find("menu"), nullptr);
}

}  // namespace
