#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/GameMode.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {

/// A block of candidate deals. Deal k of the block is DealLevel(firstSeed + k, colours, empties)
/// with the colours and empty holders CandidateColours/CandidateEmpties give index k, so a
/// seed always deals the same board: growing `count` only adds deals, and a level keeps its
/// seed for as long as it ships.
struct SeedBlock {
    std::uint64_t firstSeed = 0;
    std::pair<int, int> colours{0, 0};  ///< walked in turn, both ends included
    std::pair<int, int> empties{0, 0};  ///< walked in turn after a round of colours
    int count = 0;                      ///< deals graded
};

/// What one mode's file accepts: its levels are chosen from every block's deals within these
/// ranges (shortest solution, colours, empty holders) and it holds _targetLevelCount levels.
struct ModeSettings {
    GameMode mode = GameMode::Easy;
    LevelGenerator ranges;
};

/// The difficulty curve along the catalogue. The stage is the score a level of the lightest
/// mode aims at, interpolated linearly between the knots (catalogue position, score); mode m
/// aims at stage * (1 + m * modeStep) + m * modeLift, so the four modes rise together and keep
/// their order at every position.
struct CurveSettings {
    std::vector<std::pair<int, double>> stage;  ///< knots in rising position; flat past the ends
    double modeStep = 0;
    double modeLift = 0;
};

/// Everything the generator needs.
struct GeneratorSettings {
    std::vector<SeedBlock> blocks;
    std::array<ModeSettings, kGameModeCount> modes;
    CurveSettings curve;
};

/// The shipped settings.
const GeneratorSettings& ShippedSettings();

/// Colours and empty holders of deal `index` of a block.
int CandidateColours(const SeedBlock& block, int index);
int CandidateEmpties(const SeedBlock& block, int index);

/// The score the level of `mode` at catalogue position `position` aims at.
double TargetScore(const CurveSettings& curve, GameMode mode, int position);

}  // namespace levelgen
