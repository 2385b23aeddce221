#include "tools/levelgen/Difficulty.h"

namespace levelgen {

namespace {
// Weights chosen by measurement over random deals of 3 to 14 colours: a dead-end share of
// one third, or about seven trap boards, weigh as much as ten extra moves.
constexpr double kDeadShareWeight = 30.0;
constexpr double kTrapStepWeight = 1.5;
}  // namespace

double Score(const solver::LevelMeasures& m) {
    return m.shortest + kDeadShareWeight * (1.0 - m.WinnableShare()) +
           kTrapStepWeight * m.trapSteps;
}

Grade GradeLevel(const Level& level, std::size_t maxStates) {
    Grade g;
    g.measures = solver::Analyse(level, kHolderCapacity, maxStates);
    if (g.measures.complete && g.measures.solvable) g.score = Score(g.measures);
    return g;
}

}  // namespace levelgen
