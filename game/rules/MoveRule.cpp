#include "game/rules/MoveRule.h"

#include <set>

namespace solver {

bool CanMove(const std::vector<LevelColumn>& columns, Move move, int capacity) {
    const int n = static_cast<int>(columns.size());
    if (move.from < 0 || move.from >= n || move.to < 0 || move.to >= n) return false;
    if (move.from == move.to) return false;
    const std::vector<int>& from = columns[move.from].values;
    const std::vector<int>& to = columns[move.to].values;
    if (from.empty()) return false;
    if (to.empty()) return true;
    return to.back() == from.back() && static_cast<int>(to.size()) < capacity;
}

bool IsSorted(const std::vector<LevelColumn>& columns) {
    std::set<int> colours;
    for (const LevelColumn& column : columns) {
        if (column.values.empty()) continue;
        for (int id : column)
            if (id != column.values.front()) return false;
        if (!colours.insert(column.values.front()).second) return false;
    }
    return true;
}

bool ReplayWins(const Level& level, const std::vector<Move>& moves, int capacity) {
    std::vector<LevelColumn> columns = level.map;
    for (const Move& move : moves) {
        if (!CanMove(columns, move, capacity)) return false;
        columns[move.to].values.push_back(columns[move.from].values.back());
        columns[move.from].values.pop_back();
    }
    return IsSorted(columns);
}

}  // namespace solver
