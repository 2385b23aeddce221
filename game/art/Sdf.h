#pragma once
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

/// Signed distance functions in pixels: negative inside, zero on the edge, positive outside.
/// Every shape of the art is one of these (or a min/max of them), which gives anti-aliasing,
/// outlines, glows and soft shadows from the same description.
namespace art {

struct V2 {
    float x = 0, y = 0;
    constexpr V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    constexpr V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    constexpr V2 operator*(float s) const { return {x * s, y * s}; }
    constexpr V2 operator-() const { return {-x, -y}; }
};
constexpr float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Len(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
/// Rotates by `radians`; y points down, so a positive angle turns clockwise on screen.
inline V2 Rotate(V2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

/// Axis-aligned pixel rectangle used as the area a fill may touch.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr Box Grown(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    constexpr Box Moved(V2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    static constexpr Box Around(V2 c, float rx, float ry) {
        return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
    }
};

constexpr float kPi = 3.14159265358979f;

namespace sdf {

inline float Circle(V2 p, V2 c, float r) {
    return Len(p - c) - r;
}

/// Rectangle centred on `c` with half sizes `h` and corner radius `r`.
inline float RoundBox(V2 p, V2 c, V2 h, float r) {
    float qx = std::abs(p.x - c.x) - h.x + r, qy = std::abs(p.y - c.y) - h.y + r;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

/// Capsule: the segment a..b thickened by r.
inline float Segment(V2 p, V2 a, V2 b, float r) {
    V2 pa = p - a, ba = b - a;
    float t = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.f, 1.f);
    return Len(pa - ba * t) - r;
}

/// Ellipse, approximated by scaling a circle; exact on the axes, close enough for anti-aliasing.
inline float Ellipse(V2 p, V2 c, float rx, float ry) {
    float x = (p.x - c.x) / rx, y = (p.y - c.y) / ry;
    float k = std::sqrt(x * x + y * y);
    return (k - 1) * std::min(rx, ry);
}

/// Arc of a circle with round ends, from angle a0 to a1 (radians, clockwise on screen).
inline float Arc(V2 p, V2 c, float r, float a0, float a1, float halfWidth) {
    V2 d = p - c;
    float ang = std::atan2(d.y, d.x);
    float span = a1 - a0;
    float rel = std::fmod(ang - a0, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    if (rel <= span) return std::abs(Len(d) - r) - halfWidth;
    V2 e0 = c + V2{std::cos(a0), std::sin(a0)} * r;
    V2 e1 = c + V2{std::cos(a1), std::sin(a1)} * r;
    return std::min(Len(p - e0), Len(p - e1)) - halfWidth;
}

/// Exact distance to a closed polygon (either winding), even-odd inside test.
inline float Polygon(V2 p, std::span<const V2> v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.f, 1.f);
        V2 b = w - e * t;
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

/// Heart of height 2r centred on c, point down.
inline float Heart(V2 p, V2 c, float r) {
    // The unit heart has its point at y = 0 and its lobes reach y = 1.1 (y up).
    float s = r / 0.55f;
    V2 q{std::abs(p.x - c.x) / s, -(p.y - c.y) / s + 0.55f};
    float d;
    if (q.y + q.x > 1.0f) {
        V2 a = q - V2{0.25f, 0.75f};
        d = std::sqrt(Dot(a, a)) - 0.35355f;
    } else {
        V2 a = q - V2{0.0f, 1.0f};
        float m = 0.5f * std::max(q.x + q.y, 0.f);
        V2 b = q - V2{m, m};
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0 ? 1.f : -1.f);
    }
    return d * s;
}

inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float SmoothUnion(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace sdf

/// Corners of a regular polygon with n corners, the first pointing up unless rotated.
std::vector<V2> RegularPolygon(V2 c, float r, int n, float rotation = 0);
/// Corners of a star with n points, alternating outer and inner radius, first point up.
std::vector<V2> StarPoints(V2 c, float rOuter, float rInner, int n, float rotation = 0);

}  // namespace art
