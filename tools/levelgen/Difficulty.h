#pragma once
#include "game/rules/Level.h"
#include "tools/levelgen/LevelAnalysis.h"

namespace levelgen {

/// A level's difficulty: the solver's measures and the one score combined from them.
struct Grade {
    solver::LevelMeasures measures;
    double score = 0;
};

/// The combined score. The measures agree only loosely (a long solution can be forgiving, a
/// short one full of traps), so each contributes: the shortest solution length in moves, the
/// share of reachable boards that are dead ends, and the boards along the shortest solution
/// that offer a move into a dead end. Rounded to a tenth.
double Score(const solver::LevelMeasures& m);

/// Explores the level and scores it; `complete` in the measures is false when the reachable
/// space exceeded `maxStates`, and such a level is not graded.
Grade GradeLevel(const Level& level, std::size_t maxStates);

}  // namespace levelgen
