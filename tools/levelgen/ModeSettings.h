#pragma once
#include <array>
#include <cstdint>

#include "game/rules/GameMode.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {

/// Everything the generator needs for one mode: the authoring ranges, where its seeds start
/// and how many candidate deals it grades to choose the file's levels from.
struct ModeSettings {
    GameMode mode = GameMode::Easy;
    LevelGenerator ranges;
    std::uint64_t firstSeed = 0;  ///< candidate k is dealt from seed firstSeed + k
    int candidates = 0;           ///< deals graded; the best spread of them is kept
};

/// The shipped settings of the four modes, in mode order.
const std::array<ModeSettings, kGameModeCount>& ShippedModeSettings();

/// Colours and empty holders of candidate `index` of a mode: the ranges are walked in turn
/// so every colour count in range gets its share of candidates.
int CandidateColours(const ModeSettings& settings, int index);
int CandidateEmpties(const ModeSettings& settings, int index);

}  // namespace levelgen
