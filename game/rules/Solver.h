#pragma once
#include <cstddef>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Level.h"
#include "game/rules/MoveRule.h"

namespace solver {

/// How far a search may go and what it aims for.
struct SolverLimits {
    /// Weight on the moves-left bound in the search order. 1 finds a shortest solution; larger
    /// values find a solution sooner that may be a few moves longer. Neither changes whether
    /// a level is proven solvable or unsolvable.
    double weight = 1.0;
    /// Distinct boards the search may store before it gives up; 0 means no limit.
    std::size_t maxStates = 0;
};

enum class Verdict {
    Solvable,    ///< `moves` solves the level (checked by replaying it)
    Unsolvable,  ///< every board reachable from the start was searched and none is sorted
    GaveUp,      ///< the state limit was hit first
};

struct SolveResult {
    Verdict verdict = Verdict::GaveUp;
    std::vector<Move> moves;  ///< holder indices into the level's map, in play order
    std::size_t statesExpanded = 0;
    std::size_t statesStored = 0;

    bool solvable() const { return verdict == Verdict::Solvable; }
};

/// Proves the level solvable, returning a solution, or proves it unsolvable. A level that is
/// already sorted is solvable with no move. Throws std::invalid_argument for a capacity
/// outside 1..4, a group id outside 0..14 or a column taller than the capacity.
SolveResult Solve(const Level& level, int capacity = kHolderCapacity, SolverLimits limits = {});
/// The same for the board as it stands, at its capacity; a lifted ball counts as in place.
SolveResult Solve(const Board& board, SolverLimits limits = {});

}  // namespace solver
