#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/Difficulty.h"
#include "game/rules/GameMode.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/ModeSettings.h"

namespace levelgen {

/// One graded deal of a seed block.
struct Candidate {
    std::uint64_t seed = 0;
    Level level;
    difficulty::Grade grade;
    bool usable = false;  ///< fair, fully explored, solvable and quick to prove
};

/// Deals and grades deals 0..block.count-1 of a block on `threads` threads. The result is
/// indexed by deal, so it does not depend on the thread count.
std::vector<Candidate> GradeCandidates(const SeedBlock& block, int threads);

/// The levels of every mode's file for a catalogue that plays the modes in `order` (its k-th
/// position of mode m plays level k of m's file; the order must hold each mode's level count),
/// chosen from the usable deals of `graded`. Each position gets the unused deal nearest in
/// score to its target (TargetScore) that its mode accepts, the heaviest targets first (heavy
/// deals are few); each file then lists its deals lightest first in the order they are played
/// (position 0 is played last: the mode playing it has its heaviest deal first in its file),
/// so every mode rises along the play order. No two levels are the same board up to holder order
/// and colours. Throws std::runtime_error when the order does not fit the settings or a mode runs
/// out of deals.
std::array<std::vector<ShippedLevel>, kGameModeCount> ChooseLevels(
    const GeneratorSettings& settings, const std::vector<GameMode>& order,
    const std::vector<std::vector<Candidate>>& graded);

/// Grades every block of the settings and chooses the files' levels from them (ChooseLevels).
std::array<std::vector<ShippedLevel>, kGameModeCount> GenerateLevels(
    const GeneratorSettings& settings, const std::vector<GameMode>& order, int threads,
    const std::function<void(const std::string&)>& report);

}  // namespace levelgen
