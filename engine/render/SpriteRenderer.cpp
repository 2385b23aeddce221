/*
 * Keeps the process-wide list of enabled sprite renderers and works out a sprite's size and
 * bounds.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
std::uint64_t g_serial = 0;
}  // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

void SpriteRenderer::OnEnable() {
    // Given once, at the first enable, so a renderer that is disabled and enabled again keeps its
    // number.
    if (!serial_) serial_ = ++g_serial;
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
    std::erase(Registry(), this);
}

Vec2 SpriteRenderer::Size() const {
    if (size_) return *size_;
    return sprite_ ? sprite_->WorldSize() : Vec2{};
}

void SpriteRenderer::WorldBounds(Vec2& center, Vec2& size) const {
    const Transform& t = transform();
    Vec3 s = t.LossyScale();
    Vec2 sz = Size();
    // The size drops the scale's sign but the centre offset keeps it: width 2, pivot 0 and x 10
    // give centre 11 at scale 1 and 9 at scale -1.
    size = {std::abs(sz.x * s.x), std::abs(sz.y * s.y)};
    Vec2 pivot = sprite_ ? sprite_->Pivot() : Vec2{0.5f, 0.5f};
    Vec3 p = t.Position();
    center = {p.x + (0.5f - pivot.x) * sz.x * s.x, p.y + (0.5f - pivot.y) * sz.y * s.y};
}

}  // namespace eng
