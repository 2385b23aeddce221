#pragma once
#include <memory>

#include "engine/core/Errors.h"

namespace eng {

/// Token shared by an engine object and every handle to it. The object drops it when it is
/// destroyed, so every handle reads as empty from then on instead of touching freed memory.
using LifeToken = std::shared_ptr<const bool>;

/// Weak reference to a GameObject or Component. Reads as empty once the target is destroyed;
/// dereferencing an empty handle throws EngineError rather than being undefined.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            ptr_ = target;
            life_ = target->Life();
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T& Deref() const {
        T* p = Get();
        if (!p) throw EngineError("dereferenced an empty or destroyed object handle");
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace eng
