#pragma once
#include "game/rules/Board.h"
#include "game/rules/Solver.h"

/// Where the help animation of the game screen points. It follows the solver's answer for the
/// balls as they stand, so it can never lead the player round in circles or into a dead end:
/// on the teaching level it shows the holder to tap for the next move of a shortest solution;
/// on every other level it only draws the eye to the HINT booster, the paid answer.
namespace help {

struct Target {
    enum class Kind {
        None,         ///< nothing to point at: no answer yet, no way to win, or won
        Holder,       ///< the holder `holder`: the next tap of a shortest solution
        HintBooster,  ///< the HINT booster
    };
    Kind kind = Kind::None;
    int holder = -1;

    bool operator==(const Target&) const = default;
};

/// The target on `board` given the solver's `advice` for its balls (nullptr while it is still
/// searching). `teaching` is the level that shows the moves themselves (level 1).
Target Choose(const Board& board, const solver::Advice* advice, bool teaching);

}  // namespace help
