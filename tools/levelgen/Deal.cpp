#include "tools/levelgen/Deal.h"

#include <array>
#include <cstddef>
#include <set>
#include <vector>

namespace levelgen {

namespace {

// SplitMix64: small, fast and fully specified, so deals do not depend on the library.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound) by rejection, without modulo bias.
    std::uint64_t Below(std::uint64_t bound) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
        for (;;) {
            const std::uint64_t r = Next();
            if (r < limit) return r % bound;
        }
    }
};

}  // namespace

Level DealLevel(std::uint64_t seed, int colours, int empties) {
    std::vector<int> balls;
    for (int c = 0; c < colours; ++c) balls.insert(balls.end(), kHolderCapacity, c);
    SplitMix rng{seed};
    for (std::size_t i = balls.size(); i > 1; --i) std::swap(balls[i - 1], balls[rng.Below(i)]);
    Level level;
    for (int h = 0; h < colours; ++h)
        level.map.push_back(LevelColumn{
            {balls.begin() + h * kHolderCapacity, balls.begin() + (h + 1) * kHolderCapacity}});
    level.map.resize(level.map.size() + empties);
    return level;
}

bool IsFairDeal(const Level& level) {
    std::array<int, kBallLookCount> count{};
    for (const LevelColumn& column : level.map) {
        if (column.values.size() > static_cast<std::size_t>(kHolderCapacity)) return false;
        bool uniform = true;
        for (int id : column) {
            if (id < 0 || id >= kBallLookCount) return false;
            ++count[id];
            uniform = uniform && id == column.values.front();
        }
        if (uniform && column.values.size() == static_cast<std::size_t>(kHolderCapacity))
            return false;
    }
    for (int n : count)
        if (n != 0 && n != kHolderCapacity) return false;
    return true;
}

int ColourCount(const Level& level) {
    std::set<int> colours;
    for (const LevelColumn& column : level.map) colours.insert(column.begin(), column.end());
    return static_cast<int>(colours.size());
}

int EmptyHolderCount(const Level& level) {
    int empty = 0;
    for (const LevelColumn& column : level.map) empty += column.values.empty();
    return empty;
}

}  // namespace levelgen
