#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// A 2-D collider; the shape lives in the object's local space (scale and rotation apply).
class Collider2D : public Component {
public:
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    /// Whether a world point lies inside the shape.
    bool OverlapPoint(Vec2 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool ContainsLocal(Vec2 local) const = 0;

private:
    Vec2 offset_;
};

/// Axis-aligned box (in local space) of the given size, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

protected:
    bool ContainsLocal(Vec2 local) const override;

private:
    Vec2 size_{1, 1};
};

/// Circle of the given radius around the offset.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

protected:
    bool ContainsLocal(Vec2 local) const override;

private:
    float radius_ = 0.5f;
};

class Physics2D {
public:
    /// The active collider under a world point; with several, the one enabled last.
    static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace eng
