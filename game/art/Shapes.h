#pragma once
#include <vector>

#include "game/art/Sdf.h"

namespace art {

/// A round arrow: an arc with a triangular head at one end. `a0` < `a1` in radians, clockwise on
/// screen; the head sits at `a1` pointing clockwise, or at `a0` pointing the other way.
class ArrowArc {
public:
    ArrowArc(V2 centre, float r, float a0, float a1, float halfWidth, float headLength,
             bool headAtEnd);
    float operator()(V2 p) const {
        return std::min(sdf::Arc(p, c_, r_, a0_, a1_, hw_), sdf::Polygon(p, head_) - round_);
    }

private:
    V2 c_;
    float r_, a0_, a1_, hw_, round_;
    std::vector<V2> head_;
};

/// A polygon with corners rounded by `round` pixels (the outline grows back by the same amount).
class RoundPolygon {
public:
    RoundPolygon(std::vector<V2> pts, float round);
    float operator()(V2 p) const { return sdf::Polygon(p, pts_) - round_; }

private:
    std::vector<V2> pts_;
    float round_;
};

/// Gear of `teeth` teeth with outer radius `r`, a hole of `hole`; the field is approximate
/// (polar), fine for anti-aliasing at icon sizes.
float Gear(V2 p, V2 c, float r, int teeth, float hole);

}  // namespace art
