#pragma once
#include "engine/core/Math.h"

namespace eng {

class GameObject;

/// Position, rotation and scale of a GameObject, local to its parent. World values are
/// derived through the parent chain on every read, so they can never go stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    /// World scale as the product of the scales up the chain (rotation ignored).
    Vec3 LossyScale() const;

    /// The world direction of local +z, the way a camera on this object looks.
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    /// Turns the object so that its forward axis points at `worldTarget`.
    void LookAt(Vec3 worldTarget) {
        SetRotation(Quaternion::LookRotation(worldTarget - Position()));
    }

    /// A point in this transform's local space, in world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point, in this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quaternion localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
