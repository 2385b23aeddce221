#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "game/rules/Level.h"
#include "game/rules/LevelResources.h"

namespace levelgen {

/// Search weight for proofs of shipped levels: finds solutions quickly at the cost of a few
/// extra moves, which a proof does not care about.
inline constexpr double kProofWeight = 3.0;

/// A level up to holder order and colours, as text: two levels are duplicates when their keys
/// are equal, that is when one turns into the other by moving holders and repainting colours
/// one for one (a player meets the same puzzle in both).
std::string CanonicalKey(const Level& level);

/// The problems of one level against the shipping rules, empty when it may ship: four balls
/// of every colour, no holder completed at the start, and a proof (by the solver, replayed)
/// that it is solvable without an extra holder. `proofStates` receives the boards the proof
/// stored.
std::vector<std::string> LevelProblems(const Level& level, std::size_t* proofStates = nullptr);

struct FileReport {
    std::string name;
    int levels = 0;
    std::vector<std::string> problems;  ///< one line each, naming the level index
    std::size_t hardestProof = 0;       ///< most boards one proof stored
};

/// Checks level files: each must read, every level must pass LevelProblems, and no level may
/// repeat another of any of the files up to holder order and colours.
std::vector<FileReport> VerifyLevelTexts(const std::vector<LevelText>& files);

}  // namespace levelgen
