// The single-instance base: who claims the slot, who survives scene loads, who goes away.
#include "game/base/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// A manager that records what the base lets it do. The init count is shared by all instances,
// while the update count belongs to one, so a test can tell a copy's activity from the first
// one's.
class AudioLikeManager : public Singleton<AudioLikeManager> {
public:
    static inline int inits = 0;
    int updates = 0;

protected:
    void OnInit() override { ++inits; }
    void Update() override { ++updates; }
};

// The base is a template over the manager type, so this class has a slot separate from
// AudioLikeManager's.
class OtherManager : public Singleton<OtherManager> {};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and would otherwise carry its value from one test into the next.
        AudioLikeManager::inits = 0;
    }
    // On an active object the component wakes inside AddComponent, so the slot is already decided
    // when this returns. The returned pointer may be a copy that is due for destruction.
    static AudioLikeManager* MakeManager(eng::GameObject* parent = nullptr) {
        return eng::GameObject::Create("Manager", parent)->AddComponent<AudioLikeManager>();
    }
};

TEST_F(SingletonTest, TheFirstInstanceClaimsTheSlotAndSurvivesSceneLoads) {
    EXPECT_EQ(AudioLikeManager::Instance(), nullptr) << "empty before the first wakes";
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    // Made below a parent on purpose, so that the check for a null parent proves that claiming the
    // slot detaches the object.
    AudioLikeManager* first = MakeManager(managers);
    EXPECT_EQ(AudioLikeManager::Instance(), first);
    EXPECT_EQ(AudioLikeManager::inits, 1);
    EXPECT_EQ(first->gameObject()->Parent(), nullptr) << "only a root can survive on its own";
    EXPECT_TRUE(first->gameObject()->SurvivesSceneLoad());

    eng::SceneManager::Register("Next", [] {});
    eng::SceneManager::LoadSceneNow("Next");
    Step();
    EXPECT_EQ(AudioLikeManager::Instance(), first);
    // Only one frame is stepped, so the load itself must not run an update, and the manager must
    // keep updating in the new scene.
    EXPECT_EQ(first->updates, 1);
}

TEST_F(SingletonTest, ALaterCopyDestroysItsWholeObjectAtTheEndOfTheFrame) {
    // Each scene builds its own manager; the one from the first scene must stay in charge.
    eng::SceneManager::Register("Menu", [] { MakeManager(); });
    eng::SceneManager::Register("Game", [] {
        eng::GameObject* copy = eng::GameObject::Create("Manager");
        // The child exists before the manager component wakes, so its later disappearance shows
        // that the copy's whole object is destroyed and not only the component.
        eng::GameObject::Create("Sound", copy);
        copy->AddComponent<AudioLikeManager>();
    });
    eng::SceneManager::LoadSceneNow("Menu");
    AudioLikeManager* first = AudioLikeManager::Instance();
    ASSERT_NE(first, nullptr);

    eng::SceneManager::LoadSceneNow("Game");
    eng::GameObject* copy = nullptr;
    // Both managers have the same name, so the copy is told apart by comparing object pointers.
    for (auto& root : World().Roots())
        if (root->Name() == "Manager" && root.get() != first->gameObject()) copy = root.get();
    ASSERT_NE(copy, nullptr);
    eng::Handle<eng::GameObject> copyHandle(copy), childHandle(copy->Find("Sound"));
    EXPECT_TRUE(copyHandle) << "destruction waits for the end of the frame";
    EXPECT_TRUE(copy->IsDestroying());

    Step();
    EXPECT_FALSE(copyHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(AudioLikeManager::Instance(), first);
    EXPECT_EQ(AudioLikeManager::inits, 1) << "the copy never runs OnInit";
    // Two loads but one stepped frame give one update.
    EXPECT_EQ(first->updates, 1);
}

TEST_F(SingletonTest, AnInactiveCopyWaitsUntilItIsFirstActivated) {
    AudioLikeManager* first = MakeManager();
    eng::GameObject* copy = eng::GameObject::Create("Manager");
    // Deactivated before the component is added, so the component does not wake and makes no
    // attempt on the slot until the activation below.
    copy->SetActive(false);
    copy->AddComponent<AudioLikeManager>();
    EXPECT_FALSE(copy->IsDestroying());
    copy->SetActive(true);
    EXPECT_TRUE(copy->IsDestroying());
    EXPECT_EQ(AudioLikeManager::Instance(), first);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextOneTakesOver) {
    AudioLikeManager* first = MakeManager();
    // This only requests destruction, so the first manager still exists when the second wakes. The
    // slot has to treat such a holder as already gone.
    eng::Destroy(first->gameObject());
    // Asked to go at the end of this frame: a manager waking now takes over.
    AudioLikeManager* second = MakeManager();
    EXPECT_EQ(AudioLikeManager::Instance(), second);
    // The first manager is really destroyed during this frame. Its clean-up must not clear the
    // slot, which by now belongs to the second.
    Step();
    EXPECT_EQ(AudioLikeManager::Instance(), second);

    eng::DestroyImmediate(second->gameObject());
    EXPECT_EQ(AudioLikeManager::Instance(), nullptr);
    AudioLikeManager* third = MakeManager();
    EXPECT_EQ(AudioLikeManager::Instance(), third);
    // All three claimed the slot in turn, so each ran OnInit once.
    EXPECT_EQ(AudioLikeManager::inits, 3);
}

TEST_F(SingletonTest, EachManagerTypeHasItsOwnSlot) {
    AudioLikeManager* audio = MakeManager();
    auto* other = eng::GameObject::Create("Other")->AddComponent<OtherManager>();
    EXPECT_EQ(AudioLikeManager::Instance(), audio);
    EXPECT_EQ(OtherManager::Instance(), other);
    EXPECT_FALSE(other->gameObject()->IsDestroying());
}

}  // namespace
