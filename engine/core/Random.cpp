/*
 * Draws all values from one shared generator, so each draw shifts the results of later ones.
 */
#include "engine/core/Random.h"

namespace eng {

std::mt19937_64& Random::Generator() {
    // Fixed seed: without InitState, each run starts the same sequence.
    static std::mt19937_64 g{0x7b5eed5u};
    return g;
}
void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}
float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Closed interval: draw from [min, nextafter(max)).
    return std::uniform_real_distribution<float>(
        minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.f))(Generator());
}
float Random::Value() {
    return Range(0.f, 1.f);
}

}  // namespace eng
