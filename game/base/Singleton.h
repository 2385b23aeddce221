#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

/// Base of the game's single-instance managers, over the manager type T itself:
/// `class AudioManager : public Singleton<AudioManager>`.
///
/// The first T to wake becomes Instance(): its object is moved to the root and kept across
/// scene loads, and OnInit runs. Any later T (a copy built by the next scene) destroys its
/// whole object at the end of the frame and the first one keeps running. Instance() reads
/// empty before the first T wakes and after it has been destroyed: the slot is a weak handle.
///
/// "First activated" is Awake, which the engine runs when the object is first active. It is
/// final so that no manager can skip the rule by forgetting the base call; put a manager's
/// start-up work in OnInit, which only the surviving instance runs.
template <class T>
class Singleton : public eng::Component {
public:
    /// The surviving instance, or nullptr when none has woken yet or it has been destroyed.
    static T* Instance() { return instance_.Get(); }

protected:
    Singleton() = default;
    /// Runs once, on the instance that survives, right after it has claimed the slot.
    virtual void OnInit() {}

    void Awake() final {
        T* current = instance_.Get();
        // An instance already asked to go away at the end of this frame cannot keep the slot.
        if (!current || current->IsDestroying()) {
            instance_ = static_cast<T*>(this);
            gameObject()->DontDestroyOnLoad();
            OnInit();
        } else if (current != this) {
            eng::Destroy(gameObject());
        }
    }

private:
    static inline eng::Handle<T> instance_;
};
