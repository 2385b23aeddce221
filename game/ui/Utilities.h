#pragma once
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

/// Small pure helpers on vectors, numbers and colours shared by every screen, and the uniform
/// random pick. Free functions in one namespace so that a call site names where they live
/// (`Utilities::WithY(pos, 0)`) and overloads pick the vector kind.
namespace Utilities {

// --- a vector with some components replaced ----------------------------------------------

inline eng::Vec3 WithX(eng::Vec3 v, float x) {
    return {x, v.y, v.z};
}
inline eng::Vec3 WithY(eng::Vec3 v, float y) {
    return {v.x, y, v.z};
}
inline eng::Vec3 WithZ(eng::Vec3 v, float z) {
    return {v.x, v.y, z};
}
inline eng::Vec2 WithX(eng::Vec2 v, float x) {
    return {x, v.y};
}
inline eng::Vec2 WithY(eng::Vec2 v, float y) {
    return {v.x, y};
}
/// A 2-D vector has no z: it becomes the 3-D vector (x, y, z).
inline eng::Vec3 WithZ(eng::Vec2 v, float z) {
    return {v.x, v.y, z};
}
inline eng::Vec3 WithXY(eng::Vec3 v, float x, float y) {
    return {x, y, v.z};
}
inline eng::Vec3 WithXZ(eng::Vec3 v, float x, float z) {
    return {x, v.y, z};
}
inline eng::Vec3 WithYZ(eng::Vec3 v, float y, float z) {
    return {v.x, y, z};
}

/// The ground-plane part (x, z) of a 3-D vector.
inline eng::Vec2 ToXZ(eng::Vec3 v) {
    return {v.x, v.z};
}
/// Back from the ground plane: (v.x, y or 0, v.y).
inline eng::Vec3 ToXZtoXYZ(eng::Vec2 v, std::optional<float> y = std::nullopt) {
    return {v.x, y.value_or(0.f), v.y};
}

// --- ranges given as a 2-D vector (x, y) ---------------------------------------------------

/// A random float between min(x, y) and max(x, y), both ends included.
float RandomWithIn(eng::Vec2 range);
/// A random integer from min(x, y) included to max(x, y) excluded (min when they are equal).
int RandomWithIn(eng::Vec2Int range);
/// v.x + (v.y - v.x) * t with t clamped to [0, 1].
float Lerb(eng::Vec2Int v, float t);
/// `value` clamped to [v.x, v.y]; the lower bound wins when the range is reversed.
float Clamp(eng::Vec2 v, float value);
int Clamp(eng::Vec2Int v, int value);

/// `value` with at least two digits, as the game's counters show numbers: 7 shows "07".
std::string TwoDigits(long long value);

/// A count short enough for a counter pill, at most four characters after the sign: up to 999
/// as it is, then 1.2K, 12K, 999K, 1.2M... (B for thousands of millions). Digits are cut, never
/// rounded up, so a balance never reads more than it is.
std::string ShortNumber(long long value);

/// `value` truncated toward zero to a multiple of 10^digit: FloorTo(-1234, 2) is -1200.
/// A digit below 0, or so large that no int reaches 10^digit, gives 0.
int FloorTo(int value, int digit);

inline eng::Color WithAlpha(eng::Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// --- the nearest point of the segment from the origin to vec -------------------------------

/// The point of the segment [0, vec] nearest to `point`. `distance` receives how far `point`
/// is from it, and `endNearest` whether that is one of the two ends.
eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point, float& distance,
                                  bool& endNearest);
eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point, float& distance);
eng::Vec2 GetNearestPointToVector(eng::Vec2 vec, eng::Vec2 point);

// --- uniform random pick ---------------------------------------------------------------------

/// A uniformly chosen element of `sequence`, with its index in `index`. A sequence that can
/// only be walked once is copied into a list first. Throws EngineError when it is empty.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> GetRandom(R&& sequence, int& index) {
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
        const auto count = std::ranges::size(sequence);
        if (count == 0) throw eng::EngineError("GetRandom: the sequence is empty");
        index = eng::Random::Range(0, int(count));
        return std::ranges::begin(sequence)[index];
    } else {
        std::vector<std::ranges::range_value_t<R>> list;
        for (auto&& e : sequence) list.push_back(e);
        return GetRandom(list, index);
    }
}

/// A uniformly chosen element of `sequence`; throws EngineError when it is empty.
template <std::ranges::input_range R>
std::ranges::range_value_t<R> GetRandom(R&& sequence) {
    int index = 0;
    return GetRandom(std::forward<R>(sequence), index);
}

}  // namespace Utilities
