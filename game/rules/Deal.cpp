/*
 * Builds a level from a seed by shuffling a row of balls and cutting it into holders, and checks
 * separately whether a level is fair to play. DealLevel does not call the check, so callers ask it
 * themselves.
 */
#include "game/rules/Deal.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace deal {

Level DealLevel(std::uint64_t seed, int colours, int empties) {
    std::vector<int> balls;
    for (int c = 0; c < colours; ++c) balls.insert(balls.end(), kHolderCapacity, c);
    SplitMix rng{seed};
    // Fisher-Yates from the back; changing the order of the draws would change the level every
    // seed gives.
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
            // Guards the index into count below.
            if (id < 0 || id >= kBallLookCount) return false;
            ++count[id];
            uniform = uniform && id == column.values.front();
        }
        // Empty holders count as uniform too, so the size decides.
        if (uniform && column.values.size() == static_cast<std::size_t>(kHolderCapacity))
            return false;
    }
    for (int n : count)
        if (n != 0 && n != kHolderCapacity) return false;
    return true;
}

}  // namespace deal
