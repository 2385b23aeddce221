#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
World* g_current = nullptr;

struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

/// Destroys a queued or delayed target, whichever kind of object it is.
void DestroyTarget(World& world, Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target))
        world.DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(target))
        world.DestroyNow(c);
}
}  // namespace

World::World() {
    if (!g_current) g_current = this;
}

World::~World() {
    Clear();
    services_.clear();
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw EngineError("no engine world is running");
    return *g_current;
}
bool World::HasCurrent() {
    return g_current != nullptr;
}
void World::MakeCurrent() {
    g_current = this;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name)));
    GameObject* raw = o.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    if (parent)
        parent->children_.push_back(std::move(o));
    else
        roots_.push_back(std::move(o));
    return raw;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name && !r->IsDestroying()) return r.get();
    for (auto& r : roots_)
        if (auto* f = r->Find(name)) return f;
    return nullptr;
}

void World::Register(Component* c) {
    c->slot_ = updateList_.size();
    updateList_.push_back(c);
    ++liveComponents_;
    startsPending_ = true;
}

void World::Unregister(Component* c) {
    --liveComponents_;
    if (c->slot_ < updateList_.size() && updateList_[c->slot_] == c)
        updateList_[c->slot_] = nullptr;
}

std::unique_ptr<GameObject> World::Detach(GameObject* o) {
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (it == list.end()) throw EngineError("object '" + o->Name() + "' is not in the scene tree");
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::DestroyLater(GameObject* o, float delay) {
    if (!o || o->IsDestroying()) return;
    if (delay > 0) {
        delayed_.push_back({time_.time + delay, Handle<Object>(o)});
        return;
    }
    o->MarkDestroying();
    destroyQueue_.emplace_back(o);
}

void World::DestroyLater(Component* c, float delay) {
    if (!c || c->IsDestroying()) return;
    if (delay > 0) {
        delayed_.push_back({time_.time + delay, Handle<Object>(c)});
        return;
    }
    c->destroying_ = true;
    c->RefreshEnabledState();
    routines_.StopAll(c);
    destroyQueue_.emplace_back(c);
}

void World::DestroyNow(GameObject* o) {
    // Already being torn down (a handler destroying its own object, its parent or a sibling
    // already gone): it goes when that teardown ends, and its handlers must not run twice.
    if (!o || o->tearing_) return;
    if (o->TearingWithin()) {
        // Something inside is mid-teardown further up the stack and would be freed under it;
        // finish that first, then this, before the outermost DestroyImmediate returns.
        o->MarkDestroying();
        afterTeardown_.emplace_back(o);
        return;
    }
    {
        DepthGuard depth(teardownDepth_);
        o->MarkDestroying();
        // Disable first while the tree is intact, so handlers see their parents.
        o->TearDown();
        auto owned = Detach(o);
        owned.reset();
    }
    RunDeferredTeardowns();
}

void World::DestroyNow(Component* c) {
    if (!c || !c->owner_ || c->tearing_) return;
    {
        DepthGuard depth(teardownDepth_);
        GameObject* o = c->owner_;
        c->TearDown();
        auto& comps = o->components_;
        auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
        if (it != comps.end()) {
            comps.erase(it);
            o->ForgetFound();
        }
    }
    RunDeferredTeardowns();
}

void World::RunDeferredTeardowns() {
    if (teardownDepth_ > 0) return;
    while (!afterTeardown_.empty()) {
        Handle<GameObject> h = afterTeardown_.back();
        afterTeardown_.pop_back();
        if (GameObject* o = h.Get()) DestroyNow(o);
    }
}

void World::FlushDestroyQueue() {
    // Destruction may queue more destruction (OnDestroy handlers); loop until quiet.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : queue) DestroyTarget(*this, h.Get());
    }
}

void World::DestroySceneObjects() {
    // Handles: an OnDestroy may destroy another doomed root before its turn.
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->SurvivesSceneLoad()) doomed.emplace_back(r.get());
    for (auto& h : doomed) DestroyNow(h.Get());
    // Their OnDestroy handlers may have queued destruction of survivors too; dropping the
    // queue would leave those marked destroying for good.
    FlushDestroyQueue();
    std::erase_if(delayed_, [](const Delayed& d) { return !d.target; });
}

void World::Clear() {
    clearing_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    destroyQueue_.clear();
    delayed_.clear();
    routines_.Clear();
    updateList_.clear();
    liveComponents_ = 0;
    clearing_ = false;
}

void World::CompactUpdateList() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        Component* c = updateList_[r];
        if (!c || (c->started_ && !c->runsUpdate_ && !c->runsLateUpdate_)) continue;
        c->slot_ = w;
        updateList_[w++] = c;
    }
    updateList_.resize(w);
}

std::size_t World::LiveComponentCount() const {
    return liveComponents_;
}

namespace {
// One faulty component must not end the game: its failure is logged and every other component
// still runs its frame, as players expect of a shipped game.
template <class F>
void Guarded(Component* c, const char* phase, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(phase, " of a component on '", c->gameObject()->Name(), "' failed: ", e.what());
    }
}
}  // namespace

void World::Step(double unscaledDelta, const std::function<void()>& render) {
    MakeCurrent();
    TimeState& t = time_;
    t.frameCount += 1;
    t.unscaledDeltaTime = unscaledDelta;
    t.deltaTime = unscaledDelta * t.timeScale;
    t.unscaledTime += unscaledDelta;
    t.time += t.deltaTime;

    // Index loops: handlers may add components (appended, started next frame) or destroy
    // them (their slots become null).
    const std::size_t count = updateList_.size();
    // Nothing can be due to start unless a component came or was enabled or activated.
    if (startsPending_) {
        startsPending_ = false;
        for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
            Component* c = updateList_[i];
            if (c && !c->started_ && c->IsActiveAndEnabled()) {
                c->started_ = true;
                Guarded(c, "Start", [c] { c->Start(); });
            }
        }
    }
    beforeUpdate_.Raise();
    for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->runsUpdate_ && c->started_ && c->IsActiveAndEnabled())
            Guarded(c, "Update", [c] { c->Update(); });
    }
    routines_.RunFramePhase(t.frameCount, t.time, t.unscaledTime);
    for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->runsLateUpdate_ && c->started_ && c->IsActiveAndEnabled())
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    if (render) render();
    routines_.RunEndOfFramePhase();

    FlushDestroyQueue();
    if (!delayed_.empty()) {
        std::vector<Delayed> due;
        std::erase_if(delayed_, [&](Delayed& d) {
            if (!d.target) return true;
            if (d.at > t.time) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due) DestroyTarget(*this, d.target.Get());
    }
    CompactUpdateList();
}

}  // namespace eng
