#include "game/art/Symbols.h"

namespace art {

Symbol BallSymbol(int groupId) {
    // Same order as the palette: the red ball shows a circle, orange a square, and so on.
    return Symbol(((groupId % kSymbolCount) + kSymbolCount) % kSymbolCount);
}

namespace {

// Points of the drop: a round belly low in the circle and a tip at the top, joined by the two
// tangents from the tip so the outline has no kink.
std::vector<V2> DropOutline(V2 c, float r) {
    const V2 belly = c + V2{0, 0.3f * r};
    const float br = 0.62f * r;
    const V2 tip = c + V2{0, -0.98f * r};
    const float dist = belly.y - tip.y;
    const float half = std::acos(br / dist);  // angle at the belly between tip and tangent point
    std::vector<V2> pts;
    pts.push_back(tip);
    const int n = 40;
    // Tangent points sit at angle -pi/2 +- half measured from the belly centre (y down).
    const float a0 = -kPi / 2 + half, a1 = 3 * kPi / 2 - half;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(n);
        pts.push_back(belly + V2{std::cos(a), std::sin(a)} * br);
    }
    return pts;
}

}  // namespace

SymbolShape::SymbolShape(Symbol symbol, V2 centre, float r) : symbol_(symbol), c_(centre), r_(r) {
    switch (symbol) {
        case Symbol::Triangle:
            round_ = 0.1f * r;
            // The centroid sits low in a triangle; lift it so it looks centred on the ball.
            poly_ = RegularPolygon(c_ + V2{0, 0.12f * r}, 0.92f * r - round_, 3);
            break;
        case Symbol::Diamond:
            round_ = 0.08f * r;
            poly_ = {c_ + V2{0, -0.95f * r + round_}, c_ + V2{0.7f * r - round_, 0},
                     c_ + V2{0, 0.95f * r - round_}, c_ + V2{-0.7f * r + round_, 0}};
            break;
        case Symbol::Star:
            round_ = 0.05f * r;
            poly_ = StarPoints(c_ + V2{0, 0.05f * r}, 1.0f * r - round_, 0.44f * r, 5);
            break;
        case Symbol::Hexagon:
            round_ = 0.08f * r;
            poly_ = RegularPolygon(c_, 0.86f * r - round_, 6);
            break;
        case Symbol::Drop:
            poly_ = DropOutline(c_, r);
            break;
        case Symbol::Bolt: {
            round_ = 0.04f * r;
            const V2 pts[] = {{0.22f, -1.0f}, {-0.58f, 0.14f}, {-0.06f, 0.14f},
                              {-0.26f, 1.0f}, {0.58f, -0.18f}, {0.06f, -0.18f}};
            for (V2 q : pts) poly_.push_back(c_ + q * (0.95f * r));
            break;
        }
        default:
            break;
    }
}

float SymbolShape::operator()(V2 p) const {
    const float r = r_;
    switch (symbol_) {
        case Symbol::Circle:
            return sdf::Circle(p, c_, 0.52f * r);
        case Symbol::Square:
            return sdf::RoundBox(p, c_, {0.6f * r, 0.6f * r}, 0.14f * r);
        case Symbol::Plus:
            return std::min(sdf::RoundBox(p, c_, {0.9f * r, 0.3f * r}, 0.1f * r),
                            sdf::RoundBox(p, c_, {0.3f * r, 0.9f * r}, 0.1f * r));
        case Symbol::Cross: {
            const float k = 0.64f * r;
            return std::min(sdf::Segment(p, c_ + V2{-k, -k}, c_ + V2{k, k}, 0.22f * r),
                            sdf::Segment(p, c_ + V2{-k, k}, c_ + V2{k, -k}, 0.22f * r));
        }
        case Symbol::Heart:
            return sdf::Heart(p, c_ + V2{0, 0.02f * r}, 0.82f * r);
        case Symbol::Crescent:
            return sdf::Subtract(sdf::Circle(p, c_, 0.86f * r),
                                 sdf::Circle(p, c_ + V2{0.42f * r, -0.26f * r}, 0.7f * r));
        case Symbol::Ring:
            return std::abs(sdf::Circle(p, c_, 0.64f * r)) - 0.22f * r;
        case Symbol::Dots: {
            float d = 1e9f;
            for (int i = 0; i < 3; ++i) {
                const float a = -kPi / 2 + 2 * kPi * float(i) / 3;
                d = std::min(d,
                             sdf::Circle(p, c_ + V2{std::cos(a), std::sin(a) + 0.08f} * (0.52f * r),
                                         0.3f * r));
            }
            return d;
        }
        default:
            return sdf::Polygon(p, poly_) - round_;
    }
}

}  // namespace art
