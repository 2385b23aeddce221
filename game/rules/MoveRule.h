#pragma once
#include <vector>

#include "game/rules/Level.h"

namespace solver {

/// One ball move, as holder indices into the level's map.
struct Move {
    int from = 0;
    int to = 0;

    bool operator==(const Move&) const = default;
};

/// The move rule on plain columns (`Board::CanMove`): the top ball of `from` may go to an
/// empty holder, or onto a ball of its own colour in a holder holding fewer than `capacity`.
bool CanMove(const std::vector<LevelColumn>& columns, Move move, int capacity);

/// The completion test on plain columns (`Board::IsSorted`): every holder empty or of one
/// colour, and no colour in two holders. Holders need not be full.
bool IsSorted(const std::vector<LevelColumn>& columns);

/// Plays the moves through the move rule from the level's start. True when every move is
/// allowed and the board ends sorted; this is how solver answers are checked.
bool ReplayWins(const Level& level, const std::vector<Move>& moves, int capacity);

}  // namespace solver
