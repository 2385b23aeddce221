#pragma once
#include <cstddef>
#include <stop_token>

#include "game/rules/Level.h"

namespace solver {

/// Measures of how hard a level plays, taken over every board a player can reach from the
/// start (holder order ignored; the level ends at the first sorted board).
struct LevelMeasures {
    bool complete = false;      ///< false when the state limit cut the exploration short
    bool solvable = false;      ///< some reachable board is sorted
    int shortest = 0;           ///< moves of a shortest solution
    std::size_t reachable = 0;  ///< distinct boards reachable from the start
    std::size_t winnable = 0;   ///< of those, boards from which the level can still be won
    int trapSteps = 0;          ///< boards along a shortest solution with a move into a dead end
    int trapMoves = 0;          ///< moves into dead ends offered along that solution

    /// Share of reachable boards from which the level can still be won, 0..1.
    double WinnableShare() const {
        return reachable == 0 ? 0.0
                              : static_cast<double>(winnable) / static_cast<double>(reachable);
    }
};

/// Explores the whole reachable space (breadth first) and grades it. A dead end is a board
/// from which no sorted board can be reached. Stops early, with `complete` false, after
/// `maxStates` boards (0: no limit), or soon after a stop is requested.
LevelMeasures Analyse(const Level& level, int capacity = kHolderCapacity, std::size_t maxStates = 0,
                      std::stop_token stop = {});

}  // namespace solver
