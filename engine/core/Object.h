#pragma once
#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace eng {

/// Base of GameObject and Component: a name and the life token behind handles.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const LifeToken& Life() const { return life_; }
    /// True once Destroy was asked for; the object lives on until the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    std::string name_;
    bool destroying_ = false;
    // Its OnDisable/OnDestroy are running or have run: destroying it again must do nothing.
    bool tearing_ = false;
    /// Called at the very end of an object's life: every handle reads empty afterwards.
    void ReleaseLife() { life_.reset(); }

private:
    LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace eng
