/*
 * Tests that tearing down a small object tree stays in order when its own handlers destroy or add
 * things on the way. Each table row hooks an action into one Actor of a freshly built tree and
 * names the object to destroy; the journal must then match the expected order entry for entry.
 * Afterwards the tree must be gone, the live component count must be back where it began, and
 * further frames must run.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

/// Journals its lifecycle and runs an optional action from OnDisable or OnDestroy, the way
/// task runners and panels destroy things from their own callbacks. Each action runs once, so
/// a handler called twice shows up in the journal instead of recursing.
class Actor : public eng::Component {
public:
    Actor(Journal* j, std::string tag) : j_(j), tag_(std::move(tag)) {}
    // Set by a case once the tree is built; left empty, the handler only writes its journal entry.
    std::function<void()> onDisable, onDestroy;

protected:
    void Awake() override { j_->push_back(tag_ + ".Awake"); }
    void OnEnable() override { j_->push_back(tag_ + ".OnEnable"); }
    void OnDisable() override {
        j_->push_back(tag_ + ".OnDisable");
        // The member is emptied before the action runs, and the action lives in a local, so it
        // stays whole even if it destroys this component.
        if (auto act = std::exchange(onDisable, {})) act();
    }
    void OnDestroy() override {
        j_->push_back(tag_ + ".OnDestroy");
        if (auto act = std::exchange(onDestroy, {})) act();
    }

private:
    Journal* j_;
    std::string tag_;
};

/// p with children a, b, c, each carrying an Actor of its own name.
struct Tree {
    // Plain pointers that dangle once the tree is destroyed, which is why the test keeps a handle
    // for its later check.
    eng::GameObject *p, *a, *b, *c;
    Actor *pa, *aa, *ba, *ca;
};

struct Case {
    const char* name;
    /// Installs the handlers' actions; returns the object the test destroys.
    std::function<eng::GameObject*(Tree&, Journal&)> arrange;
    Journal expected;
};

// The order of an undisturbed teardown of p, children first.
const Journal kPlain = {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                        "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"};

class TeardownTest : public EngineTest {
protected:
    // Children are created in the order a, b, c, and the expected journals rely on teardown
    // following that order. Every Actor keeps a pointer to j, so j must outlive the tree.
    Tree Build(Journal& j) {
        Tree t{};
        t.p = eng::GameObject::Create("p");
        t.pa = t.p->AddComponent<Actor>(&j, "p");
        t.a = eng::GameObject::Create("a", t.p);
        t.aa = t.a->AddComponent<Actor>(&j, "a");
        t.b = eng::GameObject::Create("b", t.p);
        t.ba = t.b->AddComponent<Actor>(&j, "b");
        t.c = eng::GameObject::Create("c", t.p);
        t.ca = t.c->AddComponent<Actor>(&j, "c");
        return t;
    }
};

TEST_F(TeardownTest, HandlersThatDestroyOrAddDuringTeardownRunEachHandlerOnce) {
    const std::vector<Case> cases = {
        {"a child's OnDisable destroys a later sibling",
         [](Tree& t, Journal&) {
             // All of b's teardown happens inside a's OnDisable, so b's two entries fall between
             // a.OnDisable and a.OnDestroy. The walk over p's children must then pass over b and
             // go on to c.
             t.aa->onDisable = [b = t.b] { eng::DestroyImmediate(b); };
             return t.p;
         },
         {"a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy", "c.OnDisable", "c.OnDestroy",
          "p.OnDisable", "p.OnDestroy"}},
        {"a child's OnDestroy destroys an earlier sibling already torn down",
         [](Tree& t, Journal&) {
             // By now a has run both its handlers, so the second destroy must add nothing to the
             // journal.
             t.ba->onDestroy = [a = t.a] { eng::DestroyImmediate(a); };
             return t.p;
         },
         kPlain},
        {"a child's OnDestroy destroys the parent being torn down",
         [](Tree& t, Journal&) {
             // The nested call meets a p whose teardown has already begun and must not start it
             // afresh.
             t.aa->onDestroy = [p = t.p] { eng::DestroyImmediate(p); };
             return t.p;
         },
         kPlain},
        {"a child's OnDestroy destroys the parent when only the child was going",
         [](Tree& t, Journal&) {
             // Here only a is the target, but its handler takes p along. The rest of the tree
             // follows without repeating a's handlers, which gives the same order as destroying p
             // directly.
             t.aa->onDestroy = [p = t.p] { eng::DestroyImmediate(p); };
             return t.a;
         },
         kPlain},
        {"a component's OnDestroy destroys that component again",
         [](Tree& t, Journal&) {
             t.aa->onDestroy = [aa = t.aa] { eng::DestroyImmediate(aa); };
             return t.p;
         },
         kPlain},
        {"the parent's OnDestroy adds a component to it",
         [](Tree& t, Journal& j) {
             // The new Actor arrives after p's own has finished. It is woken and enabled as usual,
             // so the teardown must look again for components and end this one too.
             t.pa->onDestroy = [p = t.p, &j] { p->AddComponent<Actor>(&j, "late"); };
             return t.p;
         },
         {"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy",
          "p.OnDisable", "p.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable",
          "late.OnDestroy"}},
        {"a child's OnDisable creates another child of the parent",
         [](Tree& t, Journal& j) {
             // The newcomer joins p's children while they are being torn down. It lands behind c,
             // so it goes last of the children but still before p.
             t.aa->onDisable = [p = t.p, &j] {
                 eng::GameObject::Create("born", p)->AddComponent<Actor>(&j, "born");
             };
             return t.p;
         },
         {"a.OnDisable", "born.Awake", "born.OnEnable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
          "c.OnDisable", "c.OnDestroy", "born.OnDisable", "born.OnDestroy", "p.OnDisable",
          "p.OnDestroy"}},
    };
    // Taken before any tree is built, so a higher count after a case means a component was left
    // behind.
    const std::size_t baseline = World().LiveComponentCount();
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Journal j;
        Tree t = Build(j);
        // Watches p and not the target, because one case destroys a and expects p to go with it.
        eng::Handle<eng::GameObject> p(t.p);
        eng::GameObject* target = tc.arrange(t, j);
        // Building the tree journaled Awake and OnEnable for each Actor; only the teardown is
        // compared.
        j.clear();
        eng::DestroyImmediate(target);
        EXPECT_EQ(j, tc.expected);
        EXPECT_FALSE(p) << "the whole tree is gone when the outer call returns";
        EXPECT_EQ(World().LiveComponentCount(), baseline)
            << "a component added during teardown must not outlive it in the update list";
        Step(2);  // the update list must hold nothing freed
    }
}

}  // namespace
