/*
 * Converts between a transform's local space and world space by recursing up the parent chain.
 * Only local values are stored, so world setters first undo the parent's transform, and world
 * getters apply it again.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse order.
    Vec3 q = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    Transform* p = Parent();
    return p ? p->TransformPoint(q) : q;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = Parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // A zero scale cannot be undone, so that axis yields 0 instead of infinity or NaN.
    auto safe = [](float s) { return s == 0.f ? 0.f : 1.f / s; };
    return {v.x * safe(localScale_.x), v.y * safe(localScale_.y), v.z * safe(localScale_.z)};
}

Vec3 Transform::Position() const {
    Transform* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Transform* p = Parent();
    return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = p ? p->Rotation().Inverse() * world : world;
}

Vec3 Transform::LossyScale() const {
    Transform* p = Parent();
    return p ? Vec3::Scale(p->LossyScale(), localScale_) : localScale_;
}

}  // namespace eng
