#include "game/rules/Difficulty.h"

#include <cmath>

namespace difficulty {

namespace {
// Weights chosen by measurement over random deals of 3 to 14 colours: a dead-end share of
// one third, or about seven trap boards, weigh as much as ten extra moves.
constexpr double kDeadShareWeight = 30.0;
constexpr double kTrapStepWeight = 1.5;
}  // namespace

double Score(const solver::LevelMeasures& m) {
    const double score =
        m.shortest + kDeadShareWeight * (1.0 - m.WinnableShare()) + kTrapStepWeight * m.trapSteps;
    // Kept to the tenth the level files record, so that the files' scores compare exactly
    // as the generator compared them.
    return std::round(score * 10.0) / 10.0;
}

Grade GradeLevel(const Level& level, std::size_t maxStates, std::stop_token stop) {
    Grade g;
    g.measures = solver::Analyse(level, kHolderCapacity, maxStates, stop);
    if (g.measures.complete && g.measures.solvable) g.score = Score(g.measures);
    return g;
}

}  // namespace difficulty
