#include "game/ui/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace Utilities {

float RandomWithIn(eng::Vec2 range) {
    return eng::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

int RandomWithIn(eng::Vec2Int range) {
    return eng::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

float Lerb(eng::Vec2Int v, float t) {
    return float(v.x) + float(v.y - v.x) * eng::math::Clamp01(t);
}

// Written out rather than std::clamp, which is undefined for a reversed range.
float Clamp(eng::Vec2 v, float value) {
    if (value < v.x) return v.x;
    if (value > v.y) return v.y;
    return value;
}

int Clamp(eng::Vec2Int v, int value) {
    if (value < v.x) return v.x;
    if (value > v.y) return v.y;
    return value;
}

std::string TwoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

std::string ShortNumber(long long value) {
    if (value < 0) {
        // The most negative value has no positive twin; one less is as good on a pill.
        const long long magnitude = value == LLONG_MIN ? LLONG_MAX : -value;
        return "-" + ShortNumber(magnitude);
    }
    if (value < 1000) return std::to_string(value);
    static constexpr const char* kUnits[] = {"K", "M", "B", "T", "Q"};
    long long unit = 1000;
    std::size_t u = 0;
    while (u + 1 < std::size(kUnits) && value / unit >= 1000) {
        unit *= 1000;
        ++u;
    }
    const long long whole = value / unit;
    if (whole >= 10) return std::to_string(whole) + kUnits[u];
    const long long tenth = value / (unit / 10) % 10;
    return std::to_string(whole) + (tenth ? "." + std::to_string(tenth) : "") + kUnits[u];
}

int FloorTo(int value, int digit) {
    // 10^10 no longer fits an int, and every int truncates to 0 at that many digits.
    if (digit < 0 || digit > 9) return 0;
    int p = 1;
    for (int i = 0; i < digit; ++i) p *= 10;
    return value / p * p;  // integer division truncates toward zero, also for negatives
}

namespace {

/// Cosine of the angle between two vectors; 1 (an angle of 0) when either is too short to
/// have a direction.
float CosAngle(eng::Vec2 from, eng::Vec2 to) {
    const float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denominator < 1e-15f) return 1.f;
    return std::clamp(eng::Vec2::Dot(from, to) / denominator, -1.f, 1.f);
}

}  // namespace

// "The angle is 90 degrees or more" is tested as a cosine at or below 0: exact in the square
// case, where a detour through acos and degrees could land on either side of 90.
eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point, float& distance,
                                  bool& endNearest) {
    const float cosA = CosAngle(vec, point);
    // Behind the origin: the origin is nearest.
    if (cosA <= 0.f) {
        distance = point.Length();
        endNearest = true;
        return {};
    }
    // Beyond the far end: vec itself is nearest.
    if (CosAngle(-vec, point - vec) <= 0.f) {
        distance = (point - vec).Length();
        endNearest = true;
        return vec;
    }
    // Over the segment: the foot of the perpendicular from point.
    const float length = point.Length();
    distance = length * std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    endNearest = false;
    return vec.Normalized() * (length * cosA);
}

eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point, float& distance) {
    bool endNearest = false;
    return GetNearestPointToVector(vec, point, distance, endNearest);
}

eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point) {
    float distance = 0;
    bool endNearest = false;
    return GetNearestPointToVector(vec, point, distance, endNearest);
}

}  // namespace Utilities
