#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/GameMode.h"
#include "tools/levelgen/Difficulty.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/ModeSettings.h"

namespace levelgen {

/// One graded deal of a mode's candidate pool.
struct Candidate {
    std::uint64_t seed = 0;
    Level level;
    Grade grade;
    bool usable = false;  ///< fair, fully explored, solvable, within the swap range, quick to prove
};

/// Deals and grades candidates 0..settings.candidates-1 of a mode on `threads` threads. The
/// result is indexed by candidate, so it does not depend on the thread count.
std::vector<Candidate> GradeCandidates(const ModeSettings& settings, int threads);

/// The levels of every mode's file, easiest first. Each mode keeps its levels within a score
/// band above the previous mode's, spread evenly over the band, and no level repeats another
/// (up to holder order). Throws std::runtime_error when a band holds too few candidates.
std::array<std::vector<ShippedLevel>, kGameModeCount> GenerateLevels(
    const std::array<ModeSettings, kGameModeCount>& settings, int threads,
    const std::function<void(const std::string&)>& report);

}  // namespace levelgen
