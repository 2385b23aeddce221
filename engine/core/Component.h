#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;

/// Behaviour attached to a GameObject. Lifecycle, in order: Awake (when first active),
/// OnEnable (each time it becomes active and enabled), Start (before its first Update),
/// Update and LateUpdate (every frame while active and enabled), OnDisable, OnDestroy.
/// OnEnable and OnDisable run synchronously inside SetActive and SetEnabled.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy: the state in which it updates.
    inline bool IsActiveAndEnabled() const;  // defined with GameObject

    /// Starts a routine owned by this component, running its first step inside the call.
    /// Its routines stop when the component is destroyed or its object becomes inactive.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These two note that the component has no Update (LateUpdate) of its own, so the world
    // stops calling it: most components have neither, and a still frame would otherwise
    // visit every one of them three times. An override must not call them.
    virtual void Update() { runsUpdate_ = false; }
    virtual void LateUpdate() { runsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    void RunAwake();
    void RefreshEnabledState();  // calls OnEnable / OnDisable when the effective state flips
    void TearDown();             // OnDisable, routines stopped, OnDestroy, handles emptied

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
    bool runsUpdate_ = true;     // false once the base Update ran: nothing to call
    bool runsLateUpdate_ = true;
    std::size_t slot_ = 0;  // index in the world's update list
};

}  // namespace eng
