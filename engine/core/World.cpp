#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace eng {
namespace {
World* g_current = nullptr;
}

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
}

void World::Unregister(Component* c) {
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
    if (!o) return;
    o->MarkDestroying();
    // Disable first while the tree is intact, so handlers see their parents.
    o->TearDown();
    auto owned = Detach(o);
    owned.reset();
}

void World::DestroyNow(Component* c) {
    if (!c || !c->owner_) return;
    GameObject* o = c->owner_;
    c->destroying_ = true;
    if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
    }
    routines_.StopAll(c);
    if (c->awoken_) c->OnDestroy();
    Unregister(c);
    c->ReleaseLife();
    auto& comps = o->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void World::FlushDestroyQueue() {
    // Destruction may queue more destruction (OnDestroy handlers); loop until quiet.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : queue) {
            Object* target = h.Get();
            if (!target) continue;
            if (auto* go = dynamic_cast<GameObject*>(target))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(target))
                DestroyNow(c);
        }
    }
}

void World::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->SurvivesSceneLoad()) doomed.push_back(r.get());
    for (GameObject* o : doomed) DestroyNow(o);
    destroyQueue_.clear();
    std::erase_if(delayed_, [](const Delayed& d) { return !d.target; });
}

void World::Clear() {
    clearing_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    destroyQueue_.clear();
    delayed_.clear();
    routines_.Clear();
    updateList_.clear();
    clearing_ = false;
}

void World::CompactUpdateList() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        Component* c = updateList_[r];
        if (!c) continue;
        c->slot_ = w;
        updateList_[w++] = c;
    }
    updateList_.resize(w);
}

std::size_t World::LiveComponentCount() const {
    return std::count_if(updateList_.begin(), updateList_.end(), [](auto* c) { return c; });
}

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
    for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    beforeUpdate_.Raise();
    for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    routines_.RunFramePhase(t.frameCount, t.time, t.unscaledTime);
    for (std::size_t i = 0; i < count && i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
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
        for (auto& d : due) {
            Object* o = d.target.Get();
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
    CompactUpdateList();
}

}  // namespace eng
