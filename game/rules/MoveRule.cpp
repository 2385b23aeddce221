/*
 * Applies Board's rules to plain columns and replays whole move lists.
 */
#include "game/rules/MoveRule.h"

#include "game/rules/Board.h"

namespace solver {

bool CanMove(const std::vector<LevelColumn>& columns, Move move, int capacity) {
    return Board::CanMove(columns, move, capacity);
}

bool IsSorted(const std::vector<LevelColumn>& columns) {
    return Board::IsSorted(columns);
}

bool ReplayWins(const Level& level, const std::vector<Move>& moves, int capacity) {
    Board board(level, capacity);
    for (const Move& move : moves) {
        // Stops at the first refused move; an empty list wins only if the level starts sorted.
        if (!board.CanMove(move)) return false;
        board.Move(move);
    }
    return board.IsSorted();
}

}  // namespace solver
