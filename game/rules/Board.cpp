/*
 * Answers taps on a board and moves its balls. Tap asks Answer what the tap means and carries that
 * out, recording a drop after Move has made it. TakeBack and Redo pass drops between the two
 * histories and move the ball through Shift, which leaves the redos alone. Each change of balls or
 * lift takes a fresh revision number, so a caller can compare numbers instead of boards.
 */
#include "game/rules/Board.h"

#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

Board::Board(std::vector<LevelColumn> columns, int capacity)
    : columns_(std::move(columns)), capacity_(capacity) {}

Board::Board(const Level& level, int capacity) : Board(level.map, capacity) {}

std::uint64_t Board::NextRevision() {
    // Boards are made on the solver's workers too.
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough, since only the number's uniqueness matters. The first call gives 1,
    // so 0 stays free for BoardBalls to mean no board.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

const LevelColumn& Board::Column(int holder) const {
    if (!Has(holder))
        throw std::out_of_range("the board has no holder " + std::to_string(holder) + " (" +
                                std::to_string(Count()) + " holders)");
    return columns_[static_cast<std::size_t>(holder)];
}

bool Board::CanMove(const std::vector<LevelColumn>& columns, solver::Move move, int capacity) {
    const int n = static_cast<int>(columns.size());
    if (move.from < 0 || move.from >= n || move.to < 0 || move.to >= n) return false;
    if (move.from == move.to) return false;
    const std::vector<int>& from = columns[static_cast<std::size_t>(move.from)].values;
    const std::vector<int>& to = columns[static_cast<std::size_t>(move.to)].values;
    if (from.empty()) return false;
    if (to.empty()) return true;
    // With a capacity of 4, a holder of three balls with the same colour on top takes the ball,
    // and a full one refuses it.
    return to.back() == from.back() && static_cast<int>(to.size()) < capacity;
}

TapAnswer Board::Answer(int holder) const {
    if (!Has(holder)) return {TapKind::Nothing, -1, holder};
    const std::vector<int>& tapped = columns_[static_cast<std::size_t>(holder)].values;
    if (selected_ && *selected_ != holder) {
        // A holder that cannot take the lifted ball lifts its own instead; an empty one
        // always takes it.
        if (!CanMove({*selected_, holder})) return {TapKind::MoveSelection, *selected_, holder};
        return {TapKind::Drop, *selected_, holder};
    }
    // Here either nothing is lifted or the lifted holder itself was tapped.
    if (tapped.empty()) return {TapKind::Nothing, -1, holder};
    return {selected_ ? TapKind::Deselect : TapKind::Select, -1, holder};
}

TapAnswer Board::Tap(int holder) {
    const TapAnswer answer = Answer(holder);
    switch (answer.kind) {
        case TapKind::Nothing:
            break;
        case TapKind::Select:
        case TapKind::MoveSelection:
            selected_ = answer.to;
            revision_ = NextRevision();
            break;
        case TapKind::Deselect:
            selected_.reset();
            revision_ = NextRevision();
            break;
        case TapKind::Drop:
            // Move ends the lift and clears the redos but records nothing, so the drop is added
            // afterwards.
            Move({answer.from, answer.to});
            drops_.push_back({answer.from, answer.to});
            break;
    }
    return answer;
}

void Board::Move(solver::Move move) {
    Shift(move);
    // The balls no longer stand where the drops taken back left them.
    redos_.clear();
}

void Board::Shift(solver::Move move) {
    // Both holders are checked before a ball leaves its column, so a throw leaves the board as it
    // was.
    if (!Has(move.from) || !Has(move.to))
        throw std::out_of_range("the board has no holder " +
                                std::to_string(Has(move.from) ? move.to : move.from) + " (" +
                                std::to_string(Count()) + " holders)");
    std::vector<int>& from = columns_[static_cast<std::size_t>(move.from)].values;
    if (from.empty())
        throw std::invalid_argument("holder " + std::to_string(move.from) + " has no ball to move");
    const int ball = from.back();
    from.pop_back();
    columns_[static_cast<std::size_t>(move.to)].values.push_back(ball);
    // A lift of a third holder stays, because its top ball has not changed.
    if (selected_ && (*selected_ == move.from || *selected_ == move.to)) selected_.reset();
    revision_ = NextRevision();
}

std::optional<solver::Move> Board::TakeBack() {
    if (drops_.empty()) return std::nullopt;
    const solver::Move back{drops_.back().to, drops_.back().from};
    redos_.push_back(drops_.back());
    drops_.pop_back();
    // Shift rather than Move, which would clear the redo just stored. A drop from 2 to 5 is undone
    // as 5 to 2.
    Shift(back);
    return back;
}

std::optional<solver::Move> Board::Redo() {
    if (redos_.empty()) return std::nullopt;
    const solver::Move again = redos_.back();
    redos_.pop_back();
    Shift(again);
    drops_.push_back(again);
    return again;
}

bool Board::IsSorted(const std::vector<LevelColumn>& columns) {
    std::set<int> colours;
    for (const LevelColumn& column : columns) {
        if (column.values.empty()) continue;
        for (int id : column)
            if (id != column.values.front()) return false;
        // The insert fails when an earlier holder already has this colour, so two holders of
        // colour 3 are unsorted even if neither is mixed.
        if (!colours.insert(column.values.front()).second) return false;
    }
    return true;
}

void Board::AddEmptyHolder() {
    // Added at the end, so holder numbers kept in the lift, drops and redos still point at the
    // same holders.
    columns_.push_back({});
    revision_ = NextRevision();
}
