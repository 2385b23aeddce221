#pragma once
#include <cstddef>
#include <stop_token>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/MoveRule.h"
#include "game/rules/Solver.h"

namespace solver {

/// The way a player is shown from a board: the newest drops taken back until the board can be
/// sorted again (none when it can be already), then a shortest solution from there.
struct Way {
    /// Solvable when `steps` lead to a win; Unsolvable when not even the board before every
    /// drop can be sorted; GaveUp when a search ran out of its budget or was stopped.
    Verdict verdict = Verdict::GaveUp;
    /// Ball moves in play order, holder indices of the board: the take-backs first (each the
    /// newest drop's ball going back), then the solution.
    std::vector<Move> steps;
    /// How many of `steps` are take-backs.
    int takeBacks = 0;

    /// Moves of the solution part.
    int SolutionLength() const { return int(steps.size()) - takeBacks; }
    bool found() const { return verdict == Verdict::Solvable; }
};

/// The way from `board` as it stands (a lifted ball counts as in place), each search within
/// the advice's budgets and the stop token. Every search is exact, so the solution part is a
/// shortest one from the board it starts at, and no later board of the drops could be sorted.
Way FindWay(Board board, std::stop_token stop = {}, std::size_t maxStates = kAdviceStateBudget,
            std::size_t maxBytes = kAdviceMemoryBudget);

}  // namespace solver
