/*
 * Builds, combines and blends rotations held as quaternions. The formulas assume unit length: the
 * builders produce it and Lerp restores it, but long chains of products drift from it by rounding.
 */
#include "engine/core/Math.h"

namespace eng {

Quaternion Quaternion::EulerZ(float degrees) {
    // A quaternion holds half the angle: 90 degrees gives z = w = 0.707, which EulerZ() reads back
    // as atan2(1, 0), or 90.
    float h = degrees * math::kDeg2Rad * 0.5f;
    return {0, 0, std::sin(h), std::cos(h)};
}

float Quaternion::EulerZ() const {
    // Only the z part is meaningful for the 2-D board.
    float siny = 2.f * (w * z + x * y);
    float cosy = 1.f - 2.f * (y * y + z * z);
    return std::atan2(siny, cosy) * math::kRad2Deg;
}

// In a * b, b turns a vector first and a second, so swapping them changes the result.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Vec3::Cross(q, v) * 2.f;
    return v + t * w + Vec3::Cross(q, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter arc.
    float s = Dot(a, b) < 0 ? -1.f : 1.f;
    Quaternion r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    float len = std::sqrt(Dot(r, r));
    if (len < 1e-9f) return Identity();
    return {r.x / len, r.y / len, r.z / len, r.w / len};
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f == Vec3{}) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r == Vec3{}) {  // looking along `up`: any right-hand axis will do
        r = Vec3::Cross(f, {1, 0, 0}).Normalized();
        if (r == Vec3{}) r = Vec3::Cross(f, {0, 1, 0}).Normalized();
    }
    const Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f of the rotation matrix, turned into a quaternion.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // The branches keep the divisor s, four times one component, well above zero. A half turn
    // about y has trace -1, so the u.y branch gives s = 4 and (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1 + r.x - u.y - f.z) * 2;
        q = {s / 4, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1 + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, s / 4, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1 + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4, (r.y - u.x) / s};
    }
    return q;
}

}  // namespace eng
