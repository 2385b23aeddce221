#pragma once
#include <stop_token>

#include "game/rules/Level.h"
#include "game/rules/LevelAnalysis.h"

namespace difficulty {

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
/// space exceeded `maxStates` (or a stop was requested), and such a level is not graded.
Grade GradeLevel(const Level& level, std::size_t maxStates, std::stop_token stop = {});

}  // namespace difficulty
