#pragma once
#include <initializer_list>
#include <vector>

#include "game/art/Color.h"
#include "game/art/Sdf.h"

namespace art {

/// One colour of a gradient at position t in 0..1.
struct Stop {
    float t;
    Color color;
};

/// What a fill puts down: a flat colour, or a linear or (elliptical) radial gradient.
/// Gradients are baked into a table at construction so that a full-screen fill costs a
/// multiply and a lookup per pixel.
class Paint {
public:
    Paint(Color c) : kind_(Kind::Solid), solid_(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(V2 from, V2 to, std::initializer_list<Stop> stops);
    /// Radial gradient, t = 0 at `centre` and 1 at the ellipse with radii rx, ry.
    static Paint Radial(V2 centre, float rx, float ry, std::initializer_list<Stop> stops);

    Color At(float x, float y) const {
        switch (kind_) {
            case Kind::Solid:
                return solid_;
            case Kind::Linear:
                return Lookup((x - from_.x) * axis_.x + (y - from_.y) * axis_.y);
            case Kind::Radial: {
                float dx = (x - from_.x) * axis_.x, dy = (y - from_.y) * axis_.y;
                return Lookup(std::sqrt(dx * dx + dy * dy));
            }
        }
        return solid_;
    }
    bool IsOpaqueSolid() const { return kind_ == Kind::Solid && solid_.a >= 1.f; }
    /// True when the colour depends on y only (flat colours, vertical gradients).
    bool ConstantAlongRows() const {
        return kind_ == Kind::Solid || (kind_ == Kind::Linear && axis_.x == 0.f);
    }

private:
    enum class Kind { Solid, Linear, Radial };
    static constexpr int kTableSize = 1024;

    Paint() = default;
    void Bake(std::initializer_list<Stop> stops);
    Color Lookup(float t) const {
        int i = int(std::clamp(t, 0.f, 1.f) * (kTableSize - 1) + 0.5f);
        return table_[std::size_t(i)];
    }

    Kind kind_ = Kind::Solid;
    Color solid_;
    V2 from_;
    V2 axis_;  // linear: direction / length^2; radial: 1/rx, 1/ry
    std::vector<Color> table_;
};

}  // namespace art
