/*
 * Keeps a list of enabled colliders in enabling order and tests points against it in each
 * collider's local space. The list holds raw pointers, so OnDisable must run before a collider is
 * freed.
 */
#include "engine/core/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
std::vector<Collider2D*>& Colliders() {
    static std::vector<Collider2D*> list;
    return list;
}
}  // namespace

void Collider2D::OnEnable() {
    Colliders().push_back(this);
}
void Collider2D::OnDisable() {
    std::erase(Colliders(), this);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    Vec3 local =
        transform().InverseTransformPoint(Vec3(world.x, world.y, transform().Position().z));
    // The offset is subtracted after the transform, so it scales and turns with the object.
    return ContainsLocal(Vec2(local.x, local.y) - offset_);
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size_.x * 0.5f && std::fabs(p.y) <= size_.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
    return p.SqrLength() <= radius_ * radius_;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    auto& list = Colliders();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->OverlapPoint(world)) return *it;
    return nullptr;
}

}  // namespace eng
