/*
 * Checks when components get their lifecycle calls, and how objects are activated, parented,
 * looked up and destroyed. Tests build objects with GameObject::Create, attach small local
 * components, and run frames with the fixture's Step. Most of the order checks read a journal of
 * strings that the components append to as they are called. Some calls act before they return,
 * such as Awake on adding to an active object or OnDisable on deactivation, while Start, Update
 * and plain Destroy wait for a Step, so the place of each Step in a test is part of what it
 * checks.
 */
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// Writes every lifecycle call into a journal shared by the test.
class Probe : public eng::Component {
public:
    // The journal is borrowed and is still written to from OnDisable and OnDestroy, so it has to
    // outlive the probe.
    Probe(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { j_->push_back(tag_ + ".Awake"); }
    void OnEnable() override { j_->push_back(tag_ + ".OnEnable"); }
    void Start() override { j_->push_back(tag_ + ".Start"); }
    void Update() override {
        ++updates;
        // Only the first update is written down, which keeps the journal the same length however
        // many frames run. `updates` counts them all.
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
    // No Step lies between the call and this check, so OnDisable has to run inside SetActive. The
    // child's own flag stays true; only its state in the hierarchy changes.
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    int before = probe->updates;
    Step(3);
    EXPECT_EQ(probe->updates, before) << "an inactive subtree must not update";
    parent->SetActive(true);
    // Coming back gives OnEnable alone: Awake and Start are not repeated for a component that has
    // already had them.
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesOnlyWhenActivated) {
    auto* go = eng::GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>(&j, "a");
    Step();
    // Even a whole frame does not wake a component whose object is inactive. Awake and OnEnable
    // come later, inside the SetActive call itself.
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
            // Adds a component while the frame's updates are being run. The new one gets Awake and
            // OnEnable inside this call, but no Start or Update until the next frame. `done` keeps
            // later frames from adding more.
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
    // From here on the test goes through the handle and leaves `go` alone. An empty handle gives
    // null from Get and throws on ->, so a stale use is reported instead of reaching a destroyed
    // object.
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
    // Ends at 31/60 s, about 0.517 s. Frame 30 falls on 0.5 s itself, where the rounding of the
    // summed frame times could decide either way, so it is not checked alone.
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
    // The child is finished completely before its parent's first handler runs, so the parent is
    // still whole while its children shut down. There is no Start in the journal, as no frame ever
    // ran.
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
    // The local position is worked out from the world one: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2,
    // with the parent's offset taken off before its scale is divided out.
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(b->transform().LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(b->transform().Position().x, 12);
    EXPECT_EQ(a->Find("b"), b);
}

TEST_F(LifecycleTest, CannotParentUnderOwnDescendant) {
    auto* a = eng::GameObject::Create("a");
    auto* b = eng::GameObject::Create("b", a);
    // A loop of parents would never end for code that climbs to the root, as the walk in
    // ActiveInHierarchyFollowsEveryActivationAndMove does.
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
    // One error for each of the three frames: a component that throws stays in the update list and
    // is called again next frame. The line carries the object's name in quotes, then the
    // exception's text.
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "'broken' failed: broken"), 3);
}

// The active-in-hierarchy state is kept, not worked out on each read: after any mix of
// activations, moves and new objects it must still agree with the parents' own flags.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryActivationAndMove) {
    std::vector<eng::GameObject*> all;
    // The plain definition to compare with: an object is active when its own flag and those of all
    // its ancestors are set.
    auto walk = [](const eng::GameObject* o) {
        for (; o; o = o->Parent())
            if (!o->ActiveSelf()) return false;
        return true;
    };
    // A fixed seed repeats the same steps on each run, so a failure can be reproduced from the
    // step number in its message.
    std::mt19937 rng(15);
    auto pick = [&] {
        // `all` must not be empty, or size() - 1 would wrap round; the root is added before the
        // first pick. Nothing is destroyed in this test, so the pointers stay valid.
        return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
    };
    all.push_back(eng::GameObject::Create("root"));
    for (int step = 0; step < 400; ++step) {
        switch (rng() % 4) {
            case 0:  // a new object, often under an inactive one
                all.push_back(eng::GameObject::Create("n" + std::to_string(step), pick()));
                break;
            case 1:
            case 2:
                pick()->SetActive(rng() % 2 == 0);
                break;
            case 3: {
                eng::GameObject* o = pick();
                eng::GameObject* to = rng() % 5 == 0 ? nullptr : pick();
                bool cycle = false;
                // Climbs from the new parent to the root looking for `o`. Starting at `to` itself
                // also catches an object picked as its own parent. Such moves are left out because
                // SetParent throws for them.
                for (const eng::GameObject* p = to; p; p = p->Parent()) cycle |= p == o;
                // The second argument is drawn at random too, as the active state must come out
                // the same for either value.
                if (!cycle) o->SetParent(to, rng() % 2 == 0);
                break;
            }
        }
        // Every object is compared after every step, not just the one touched, since one change
        // can alter a whole subtree and the message then names the step that did it.
        for (const eng::GameObject* o : all)
            ASSERT_EQ(o->ActiveInHierarchy(), walk(o))
                << "'" << o->Name() << "' after step " << step;
    }
}

// Handlers run after the whole subtree knows its new state: a child's OnDisable sees its
// deactivated grandparent's other branch inactive too, and OnEnable sees it active again.
TEST_F(LifecycleTest, HandlersSeeTheWholeSubtreesNewState) {
    struct Looker : eng::Component {
        eng::GameObject* other = nullptr;
        std::vector<bool> seen;
        void OnEnable() override {
            // AddComponent calls OnEnable before the test can set `other`, so that first call
            // finds null and records nothing.
            if (other) seen.push_back(other->ActiveInHierarchy());
        }
        void OnDisable() override { seen.push_back(other->ActiveInHierarchy()); }
    };
    auto* top = eng::GameObject::Create("top");
    auto* a = eng::GameObject::Create("a", top);
    auto* b = eng::GameObject::Create("b", eng::GameObject::Create("mid", top));
    auto* looker = a->AddComponent<Looker>();
    looker->other = b;
    top->SetActive(false);
    top->SetActive(true);
    // Moved under an inactive parent and back.
    auto* off = eng::GameObject::Create("off");
    off->SetActive(false);
    b->SetParent(off);
    a->SetParent(off);
    a->SetParent(nullptr);
    // In order: top switched off, b inactive; top switched on, b active; a moved under `off`,
    // where b already is, b inactive; a moved to the root, which enables a while b stays behind,
    // inactive. Moving b alone adds nothing, because the looker sits on a.
    EXPECT_EQ(looker->seen, (std::vector<bool>{false, true, false, false}));
}

// GetComponent keeps its answers: they must follow components coming, starting their
// destruction and going, for the type asked and for a base type of it.
TEST_F(LifecycleTest, GetComponentFollowsComponentsComingAndGoing) {
    struct Base : eng::Component {};
    struct Derived : Base {};
    struct Other : eng::Component {};
    auto* go = eng::GameObject::Create("a");
    // Asked before anything is added so that an empty answer may be kept. Adding a component later
    // must replace it, for the base type as well as for the exact one.
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
    EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
    auto* other = go->AddComponent<Other>();
    auto* first = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), first) << "found after an empty answer";
    EXPECT_EQ(go->GetComponent<Derived>(), first);
    EXPECT_EQ(go->GetComponent<Other>(), other);
    auto* second = go->AddComponent<Base>();
    EXPECT_EQ(go->GetComponent<Base>(), first) << "still the first of its kind";
    eng::Destroy(first);  // marked now, gone at the end of the frame
    // A component marked for destruction is passed over at once, although it exists until the end
    // of the frame. The next Base takes its place, and it is not a Derived, so that lookup is
    // empty.
    EXPECT_EQ(go->GetComponent<Base>(), second);
    EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
    Step();
    // The marked component is really gone now, and its removal must not disturb the answer already
    // given.
    EXPECT_EQ(go->GetComponent<Base>(), second);
    eng::DestroyImmediate(second);
    EXPECT_EQ(go->GetComponent<Base>(), nullptr);
    auto* third = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), third);
    EXPECT_EQ(go->GetComponent<Other>(), other);
    eng::DestroyImmediate(other);
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
}

// The world stops visiting components that have neither an Update nor a LateUpdate of their
// own, and looks for components to start only when one may be due. Neither may change who
// runs, when, or in what order: the order components came in, whenever each one started.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAndLateStartersStillStart) {
    struct Still : eng::Component {};
    struct Updating : eng::Component {
        Journal* j = nullptr;
        std::string tag;
        void Start() override { j->push_back(tag + ".Start"); }
        void Update() override { j->push_back(tag + ".Update"); }
    };
    struct LateOnly : eng::Component {
        Journal* j = nullptr;
        void LateUpdate() override { j->push_back("late.LateUpdate"); }
    };
    auto add = [&](eng::GameObject* go, const char* tag) {
        auto* u = go->AddComponent<Updating>();
        // Setting the fields after AddComponent is early enough, because Updating overrides
        // neither Awake nor OnEnable and its Start waits for a Step.
        u->j = &j;
        u->tag = tag;
        return u;
    };
    auto* hidden = eng::GameObject::Create("hidden");
    hidden->SetActive(false);
    add(hidden, "first");  // came first, starts late
    eng::GameObject::Create("s1")->AddComponent<Still>();
    auto* off = add(eng::GameObject::Create("b"), "second");
    off->SetEnabled(false);  // enabled late
    eng::GameObject::Create("s2")->AddComponent<Still>();
    add(eng::GameObject::Create("c"), "third");
    eng::GameObject::Create("l")->AddComponent<LateOnly>()->j = &j;
    Step(3);
    // The two held back have no entry, not even a Start. LateUpdate closes each frame, after the
    // updates.
    EXPECT_EQ(j, (Journal{"third.Start", "third.Update", "late.LateUpdate", "third.Update",
                          "late.LateUpdate", "third.Update", "late.LateUpdate"}));
    j.clear();
    off->SetEnabled(true);
    Step();
    // Starting three frames late does not put it at the back: it was added before "third", so it
    // updates first.
    EXPECT_EQ(j, (Journal{"second.Start", "second.Update", "third.Update", "late.LateUpdate"}));
    j.clear();
    hidden->SetActive(true);
    Step();
    // "first" is the last to start and yet runs ahead of both others, since its place was fixed
    // when it was added to the inactive object.
    EXPECT_EQ(j, (Journal{"first.Start", "first.Update", "second.Update", "third.Update",
                          "late.LateUpdate"}));
}

}  // namespace
