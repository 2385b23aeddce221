#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

/// A node of the scene: a name, its own active flag, a parent and children, a Transform and
/// components. Owned by its parent (or, for a root, by the world).
class GameObject : public Object {
public:
    /// Creates an object in the running app's world, under `parent` (or as a root).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& GetWorld() const { return world_; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent up to the root.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Runs OnEnable/OnDisable of every affected component before it returns.
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    /// Moves the object under `parent` (nullptr: a root). With worldPositionStays the world
    /// position is kept; otherwise the local values are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t i) const { return children_.at(i).get(); }
    /// Finds a descendant by name, depth first; also accepts a path "a/b/c".
    GameObject* Find(const std::string& nameOrPath) const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// The first component of type T (or derived from it) that is not being destroyed.
    template <class T>
    T* GetComponent() const {
        // The canvas walk asks every node for several kinds every frame; a type test per
        // component each time was a large share of a still frame. The answer is kept until a
        // component comes or goes; one that has started its destruction since is asked again.
        const void* kind = &KindKey<T>::key;
        for (const Found& f : found_)
            if (f.kind == kind && (!f.component || !f.component->IsDestroying()))
                return static_cast<T*>(f.as);
        T* t = nullptr;
        Component* owner = nullptr;
        for (auto& c : components_)
            if (auto* cast = dynamic_cast<T*>(c.get()); cast && !c->IsDestroying()) {
                t = cast;
                owner = c.get();
                break;
            }
        Remember(kind, owner, t);
        return t;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// The render layer (0 to 31) that cameras' culling masks pick objects by; 0 by default.
    int Layer() const { return layer_; }
    /// Throws EngineError for a layer outside 0 to 31.
    void SetLayer(int layer);

    /// Keeps this root object (and its children) alive across scene loads.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return persistent_; }

private:
    friend class World;
    friend class Component;
    template <class T>
    struct KindKey {
        static constexpr char key = 0;
    };
    struct Found {
        const void* kind;      // &KindKey<T>::key
        Component* component;  // null: no such component
        void* as;              // the component as a T*
    };
    void Remember(const void* kind, Component* component, void* as) const;
    void ForgetFound() { found_.clear(); }
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void CollectSubtree(std::vector<Handle<GameObject>>& out);
    void RefreshSubtree();
    // Sets activeInHierarchy_ of the subtree from the parents' (stops where nothing changes).
    void UpdateActiveInHierarchy();
    void MarkDestroying();
    void TearDown();  // OnDisable/OnDestroy of the subtree, children first
    /// True when some object or component of this subtree is in the middle of its teardown.
    bool TearingWithin() const;

    World& world_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Found> found_;  // GetComponent's answers; cleared when components_ changes
    bool activeSelf_ = true;
    // Kept up to date by SetActive and SetParent: read for every component every frame.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    int layer_ = 0;
};

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy() && !IsDestroying();
}

/// Schedules destruction at the end of the frame, or `delay` seconds of scaled time later.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
/// Destroys at once: OnDisable and OnDestroy run before the call returns.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace eng
