#include "game/art/Shapes.h"

namespace art {

ArrowArc::ArrowArc(V2 centre, float r, float a0, float a1, float halfWidth, float headLength,
                   bool headAtEnd)
    : c_(centre), r_(r), a0_(a0), a1_(a1), hw_(halfWidth), round_(halfWidth * 0.2f) {
    const float a = headAtEnd ? a1 : a0;
    const float dir = headAtEnd ? 1.f : -1.f;
    const V2 n{std::cos(a), std::sin(a)};
    const V2 t = V2{-n.y, n.x} * dir;
    const V2 base = c_ + n * r;
    const float wide = halfWidth * 2.3f - round_;
    head_ = {base + t * (headLength - round_), base + n * wide - t * (0.1f * headLength),
             base - n * wide - t * (0.1f * headLength)};
    // Stop the arc under the head so its round cap does not poke out beside the point.
    const float trim = 0.1f * headLength / r;
    if (headAtEnd)
        a1_ -= trim;
    else
        a0_ += trim;
}

RoundPolygon::RoundPolygon(std::vector<V2> pts, float round)
    : pts_(std::move(pts)), round_(round) {}

float Gear(V2 p, V2 c, float r, int teeth, float hole) {
    const V2 d = p - c;
    const float len = Len(d);
    const float ang = std::atan2(d.y, d.x);
    // Teeth as a softened square wave of the radius around the circle.
    const float wave = std::cos(ang * float(teeth));
    const float tooth = std::clamp(wave * 2.2f, -1.f, 1.f) * 0.5f + 0.5f;
    const float rad = r * (0.78f + 0.22f * tooth);
    return std::max(len - rad, hole - len);
}

}  // namespace art
