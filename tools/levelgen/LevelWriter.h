#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/Level.h"

namespace levelgen {

/// A level as the generator ships it, with the notes the game ignores.
struct ShippedLevel {
    Level level;
    std::uint64_t seed = 0;
    double score = 0;
};

/// The text of a level file: one level per line so that a change to one level is a one-line
/// diff. Besides "no" and "map", each level records its "seed" (to rebuild it) and its
/// difficulty "score"; the game's reader ignores both.
std::string WriteLevelFile(const std::vector<ShippedLevel>& levels);

}  // namespace levelgen
