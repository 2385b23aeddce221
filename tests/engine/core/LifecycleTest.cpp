#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// Writes every lifecycle call into a journal shared by the test.
class Probe : public eng::Component {
public:
    Probe(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { j_->push_back(tag_ + ".Awake"); }
    void OnEnable() override { j_->push_back(tag_ + ".OnEnable"); }
    void Start() override { j_->push_back(tag_ + ".Start"); }
    void Update() override {
        ++updates;
        if (updates == 1) j_->push_back(tag_ + ".Update");
    }
    void OnDisable() override { j_->push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { j_->push_back(tag_ + ".OnDestroy"); }

private:
    Journal* j_;
    std::string tag_;
};

class LifecycleTest : public EngineTest {
protected:
    Journal j;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    auto* go = eng::GameObject::Create("a");
    go->AddComponent<Probe>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenSynchronously) {
    auto* parent = eng::GameObject::Create("p");
    auto* child = eng::GameObject::Create("c", parent);
    auto* probe = child->AddComponent<Probe>(&j, "c");
    Step();
    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    int before = probe->updates;
    Step(3);
    EXPECT_EQ(probe->updates, before) << "an inactive subtree must not update";
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnlyWhenActivated) {
    auto* go = eng::GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>(&j, "a");
    Step();
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(j.back(), "a.Update");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : eng::Component {
        Journal* j;
        explicit Spawner(Journal* jj) : j(jj) {}
        void Update() override {
            if (!done) gameObject()->AddComponent<Probe>(j, "late");
            done = true;
        }
        bool done = false;
    };
    auto* go = eng::GameObject::Create("a");
    go->AddComponent<Spawner>(&j);
    Step();
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DeferredDestroyLivesUntilEndOfFrameThenHandlesReadEmpty) {
    auto* go = eng::GameObject::Create("a");
    go->AddComponent<Probe>(&j, "a");
    eng::Handle<eng::GameObject> h(go);
    eng::Destroy(go);
    EXPECT_TRUE(h) << "destruction is deferred to the end of the frame";
    EXPECT_TRUE(go->IsDestroying());
    Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_THROW(h->Name(), eng::EngineError);
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    auto* go = eng::GameObject::Create("a");
    eng::Handle<eng::GameObject> h(go);
    eng::Destroy(go, 0.5f);
    Step(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(h);
    Step(2);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ImmediateDestroyRunsHandlersBeforeReturnChildrenFirst) {
    auto* parent = eng::GameObject::Create("p");
    parent->AddComponent<Probe>(&j, "p");
    auto* child = eng::GameObject::Create("c", parent);
    child->AddComponent<Probe>(&j, "c");
    eng::Handle<eng::Component> childProbe(child->GetComponent<Probe>());
    j.clear();
    eng::DestroyImmediate(parent);
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(World().Find("p"), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPosition) {
    auto* a = eng::GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = eng::GameObject::Create("b");
    b->transform().SetPosition({12, 4, 0});
    b->SetParent(a);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(b->transform().Position().x, 12);
    EXPECT_EQ(a->Find("b"), b);
}

TEST_F(LifecycleTest, CannotParentUnderOwnDescendant) {
    auto* a = eng::GameObject::Create("a");
    auto* b = eng::GameObject::Create("b", a);
    EXPECT_THROW(a->SetParent(b), eng::EngineError);
}

}  // namespace

namespace {

struct Faulty : eng::Component {
    void Update() override { throw std::runtime_error("broken"); }
};
struct Counting : eng::Component {
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// One component failing must not stop the others or end the game.
TEST_F(LifecycleTest, AFailingUpdateIsLoggedAndEveryOtherComponentStillRuns) {
    eng::GameObject::Create("broken")->AddComponent<Faulty>();
    auto* ok = eng::GameObject::Create("fine")->AddComponent<Counting>();
    EXPECT_NO_THROW(Step(3));
    EXPECT_EQ(ok->updates, 3);
    EXPECT_EQ(ok->lateUpdates, 3);
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "'broken' failed: broken"), 3);
}

}  // namespace
