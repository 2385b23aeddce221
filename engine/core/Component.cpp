/*
 * Drives a component's lifecycle callbacks and ties its routines to it. Enabling is a request:
 * RefreshEnabledState combines it with waking, the object's activity and destruction, and calls
 * OnEnable or OnDisable only when the result changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes, and no callback runs.
    if (owner_ && owner_->ActiveInHierarchy()) RefreshEnabledState();
}

void Component::RunAwake() {
    awoken_ = true;
    Awake();
}

void Component::RefreshEnabledState() {
    bool want = enabled_ && awoken_ && owner_->ActiveInHierarchy() && !IsDestroying();
    if (want == enabledState_) return;
    // Stored before the callback, so an OnEnable that disables its own component sees the new
    // state and gets its matching OnDisable.
    enabledState_ = want;
    // It may be due to start: the world looks at its waiting components again.
    if (want) owner_->GetWorld().startsPending_ = true;
    if (want)
        OnEnable();
    else
        OnDisable();
}

void Component::TearDown() {
    tearing_ = true;
    destroying_ = true;
    World& world = owner_->GetWorld();
    if (enabledState_) {
        // Cleared first, so a SetEnabled(false) inside OnDisable can't run it a second time.
        enabledState_ = false;
        OnDisable();
    }
    world.Routines().StopAll(this);
    // A component that never woke gets no OnDestroy.
    if (awoken_) OnDestroy();
    world.Unregister(this);
    ReleaseLife();
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Like the engines this mirrors, an inactive object cannot run routines.
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroying()) return 0;
    return owner_->GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (owner_) owner_->GetWorld().Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (owner_) owner_->GetWorld().Routines().StopAll(this);
}

}  // namespace eng
