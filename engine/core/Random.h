#pragma once
#include <cstdint>
#include <random>

namespace eng {

/// The one seedable random generator of the app, so that a run can be replayed.
class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace eng
