#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

/// Draws a sprite at its object's transform in the world, seen through the camera.
/// Higher sorting orders are drawn later (on top); equal orders keep creation order.
class SpriteRenderer : public Component {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    /// Tint multiplied with the picture; its alpha fades the sprite.
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }
    /// World size to stretch the picture to at scale 1; unset draws it at its natural size.
    void SetSize(std::optional<Vec2> size) { size_ = size; }
    /// World size at scale 1: the set size, else the sprite's natural size.
    Vec2 Size() const;
    /// World-space bounds (rotation ignored): centre and full size after scaling.
    void WorldBounds(Vec2& center, Vec2& size) const;

    /// Every enabled renderer in creation order.
    static const std::vector<SpriteRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
    std::optional<Vec2> size_;
    std::uint64_t serial_ = 0;  // creation order, so equal sorting orders stay stable
    friend class SceneDraw;
};

}  // namespace eng
