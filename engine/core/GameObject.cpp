/*
 * Keeps the scene tree consistent while handlers run in the middle of changing it. Each object
 * caches whether it is active in the hierarchy; SetActive and SetParent first bring that cache up
 * to date for the subtree, then let RefreshSubtree wake components and stop routines. Teardown
 * goes children first and releases an object's life last. Walks that run handlers use snapshots of
 * handles, since a handler can destroy what comes next. Destruction requests are passed on to the
 * object's world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace eng {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this) {
    name_ = std::move(name);
}

GameObject::~GameObject() = default;

void GameObject::UpdateActiveInHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A child's flag depends only on its own setting and this one, so an unchanged value means the
    // subtree is already right. Under an inactive parent, switching this object on still gives
    // false and ends here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (auto& c : children_) c->UpdateActiveInHierarchy();
}

void GameObject::CollectSubtree(std::vector<Handle<GameObject>>& out) {
    // The object goes in ahead of its children, so RefreshSubtree reaches a parent's components
    // before those below it.
    out.emplace_back(this);
    for (auto& c : children_) c->CollectSubtree(out);
}

void GameObject::RefreshSubtree() {
    // Handlers may create, move or destroy objects; walk a snapshot through handles.
    std::vector<Handle<GameObject>> nodes;
    CollectSubtree(nodes);
    for (auto& h : nodes) {
        GameObject* o = h.Get();
        if (!o) continue;
        // Read when the node's turn comes, since an earlier handler may have switched it.
        bool active = o->ActiveInHierarchy();
        std::vector<Handle<Component>> comps;
        comps.reserve(o->components_.size());
        for (auto& c : o->components_) comps.emplace_back(c.get());
        for (auto& ch : comps) {
            Component* c = ch.Get();
            if (!c || c->IsDestroying()) continue;
            // Awake waits until the object is first active, and comes before the enabled state is
            // refreshed.
            if (active && !c->awoken_) c->RunAwake();
            c->RefreshEnabledState();
            if (!active) world_.Routines().StopAll(c);
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before any handler runs, so that every handler sees the new state everywhere.
    UpdateActiveInHierarchy();
    RefreshSubtree();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw EngineError("SetParent: '" + name_ + "' cannot become its own descendant");
    // Taken before the move, because the world pose follows from the chain of parents.
    Vec3 pos = transform_.Position();
    Quaternion rot = transform_.Rotation();
    // From here until it is pushed into its new list, this local pointer is the object's only
    // owner.
    auto self = world_.Detach(this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        world_.roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
    }
    UpdateActiveInHierarchy();
    RefreshSubtree();
}

GameObject* GameObject::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        // The first part may match at any depth, and the rest is searched from that match alone:
        // for "a/b", if the first "a" found has no "b", the result is null even when another "a"
        // has one.
        GameObject* first = Find(nameOrPath.substr(0, slash));
        return first ? first->Find(nameOrPath.substr(slash + 1)) : nullptr;
    }
    // Direct children are tried first, so a near match wins over one nested in an earlier sibling.
    for (auto& c : children_)
        if (c->name_ == nameOrPath && !c->destroying_) return c.get();
    for (auto& c : children_)
        if (auto* f = c->Find(nameOrPath)) return f;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // A remembered miss would hide the new component, so the answers are dropped before Awake can
    // ask for it.
    ForgetFound();
    world_.Register(raw);
    if (ActiveInHierarchy()) {
        raw->RunAwake();
        raw->RefreshEnabledState();
    }
}

void GameObject::Remember(const void* kind, Component* component, void* as) const {
    for (Found& f : found_)
        if (f.kind == kind) {
            f = {kind, component, as};
            return;
        }
    found_.push_back({kind, component, as});
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw EngineError("layer " + std::to_string(layer) + " of '" + Name() + "' is not 0 to 31");
    layer_ = layer;
}

void GameObject::DontDestroyOnLoad() {
    // Like the engines this mirrors, only a root can survive on its own: move it up.
    if (parent_) SetParent(nullptr, true);
    persistent_ = true;
}

// TearDown marks a child's whole subtree this way before tearing it down, so that component
// lookups made by handlers there already skip it.
void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& ch : children_) ch->MarkDestroying();
}

void GameObject::TearDown() {
    tearing_ = true;
    destroying_ = true;
    // Handlers may destroy siblings or components, add components or create children. Walk
    // snapshots through handles and go round until a pass finds nothing new, so that whatever
    // a handler added goes with the object instead of outliving its handlers.
    for (bool found = true; found;) {
        found = false;
        for (;;) {
            std::vector<Handle<GameObject>> kids;
            for (auto& ch : children_)
                if (!ch->tearing_) kids.emplace_back(ch.get());
            if (kids.empty()) break;
            for (auto& h : kids) {
                GameObject* ch = h.Get();
                if (!ch || ch->tearing_) continue;
                ch->MarkDestroying();
                ch->TearDown();
            }
            found = true;
        }
        std::vector<Handle<Component>> comps;
        for (auto& c : components_)
            if (!c->tearing_) comps.emplace_back(c.get());
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c || c->tearing_) continue;
            c->TearDown();
            found = true;
        }
    }
    // Comes last so that handles to this object still resolve inside its own handlers.
    ReleaseLife();
}

bool GameObject::TearingWithin() const {
    if (tearing_) return true;
    for (auto& c : components_)
        if (c->tearing_) return true;
    for (auto& ch : children_)
        if (ch->TearingWithin()) return true;
    return false;
}

void Destroy(GameObject* object, float delay) {
    if (object) object->GetWorld().DestroyLater(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component) component->gameObject()->GetWorld().DestroyLater(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object) object->GetWorld().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    if (component) component->gameObject()->GetWorld().DestroyNow(component);
}

}  // namespace eng
