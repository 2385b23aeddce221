#pragma once
#include <cstdint>
#include <optional>
#include <ranges>
#include <vector>

#include "game/rules/Level.h"
#include "game/rules/MoveRule.h"

/// What a tap on a holder does.
enum class TapKind {
    Nothing,        ///< an empty holder tapped with nothing lifted
    Select,         ///< `to` lifts its top ball
    Deselect,       ///< `to`, the lifted holder, puts its ball back
    MoveSelection,  ///< `from` puts its ball back and `to` lifts its own: it cannot take it
    Drop,           ///< the ball lifted from `from` goes onto `to`
};

/// The answer to a tap: what happens, from which holder and to which.
struct TapAnswer {
    TapKind kind = TapKind::Nothing;
    int from = -1;  ///< the holder lifted before the tap (MoveSelection, Drop), else -1
    int to = -1;    ///< the tapped holder

    bool operator==(const TapAnswer&) const = default;
};

/// The board as a value: the columns of group ids (bottom ball first), the capacity every
/// holder shares, the lifted holder, and the drops that can be taken back. It is the one
/// place of the move rule and the completion test; the game scene's board, the solver, the
/// bot and the tools all play by it.
class Board {
public:
    Board() = default;
    explicit Board(std::vector<LevelColumn> columns, int capacity = kHolderCapacity);
    explicit Board(const Level& level, int capacity = kHolderCapacity);

    int Count() const { return static_cast<int>(columns_.size()); }
    int Capacity() const { return capacity_; }
    const std::vector<LevelColumn>& Columns() const { return columns_; }
    const LevelColumn& Column(int holder) const;
    /// The lifted holder, if any.
    std::optional<int> Selected() const { return selected_; }

    /// The move rule: the top ball of `from` may go to an empty holder, or onto a ball of
    /// its own colour in a holder holding fewer than the capacity.
    bool CanMove(solver::Move move) const { return CanMove(columns_, move, capacity_); }
    static bool CanMove(const std::vector<LevelColumn>& columns, solver::Move move, int capacity);

    /// What a tap on `holder` would do; Nothing for a holder the board does not have.
    TapAnswer Answer(int holder) const;
    /// Answers a tap on `holder` and carries the answer out: the selection changes, and a
    /// drop moves the ball and can be taken back.
    TapAnswer Tap(int holder);

    /// Moves the top ball of `from` onto `to` without asking the rule or keeping it for
    /// taking back; a lift of either holder ends, and so does what Redo could make again. Throws
    /// std::out_of_range for a holder the board does not have and std::invalid_argument when `from`
    /// is empty.
    void Move(solver::Move move);
    /// Takes back the newest drop: its ball goes back where it came from, and the drop can
    /// be made again (Redo). Returns the move that did so, or nothing when no drop is left.
    std::optional<solver::Move> TakeBack();
    /// Drops that can be taken back, oldest first.
    const std::vector<solver::Move>& Drops() const { return drops_; }
    /// Makes the drop taken back last once more, and it can be taken back again. Returns
    /// it, or nothing when none is left. A new drop ends what can be made again.
    std::optional<solver::Move> Redo();
    /// Drops taken back that Redo can make again, the next one last.
    const std::vector<solver::Move>& Redos() const { return redos_; }

    /// Full, and every ball of the bottom ball's colour.
    bool IsComplete(int holder) const { return IsComplete(Column(holder), capacity_); }
    static bool IsComplete(const LevelColumn& column, int capacity) {
        return IsCompleteRun(column.values, capacity);
    }
    /// The same test of any run of group ids, bottom first: the scene's holders ask it of
    /// their balls as they stand, every frame, without making a column of them.
    template <std::ranges::sized_range Ids>
    static bool IsCompleteRun(Ids&& ids, int capacity) {
        if (static_cast<int>(std::ranges::size(ids)) < capacity) return false;
        bool bottom = true;
        int colour = 0;
        for (const int id : ids) {
            if (bottom)
                colour = id, bottom = false;
            else if (id != colour)
                return false;
        }
        return true;
    }
    /// The completion test: every holder empty or of one colour, and no colour in two
    /// holders. Holders need not be full.
    bool IsSorted() const { return IsSorted(columns_); }
    static bool IsSorted(const std::vector<LevelColumn>& columns);

    /// One more holder, empty, at the end.
    void AddEmptyHolder();

    /// Moves on with every change of the balls or of the lift, and is never the same for two
    /// boards made in a run: what the scene works out from a board each frame is worked out
    /// again only when it moved. A copy keeps it. The same revision means the same balls and
    /// lift; another one may still hold the same balls (a drop taken back).
    std::uint64_t Revision() const { return revision_; }

    /// The balls, capacity, lift, drops and redos; the revision is not part of a board's value.
    bool operator==(const Board& other) const {
        return columns_ == other.columns_ && capacity_ == other.capacity_ &&
               selected_ == other.selected_ && drops_ == other.drops_ && redos_ == other.redos_;
    }

private:
    bool Has(int holder) const { return holder >= 0 && holder < Count(); }
    /// Move, keeping the drops taken back.
    void Shift(solver::Move move);
    static std::uint64_t NextRevision();

    std::vector<LevelColumn> columns_;
    int capacity_ = kHolderCapacity;
    std::optional<int> selected_;
    std::vector<solver::Move> drops_;
    std::vector<solver::Move> redos_;
    std::uint64_t revision_ = NextRevision();
};

/// The balls of a board as they stood when it was looked at, for asking every frame whether
/// they still stand so: the revision answers it, and the balls are compared only when the
/// revision has moved (and then the new revision is taken on when they are the same).
class BoardBalls {
public:
    BoardBalls() = default;
    explicit BoardBalls(const Board& board)
        : columns_(board.Columns()), revision_(board.Revision()) {}

    const std::vector<LevelColumn>& Columns() const { return columns_; }
    bool SameAs(const Board& board) {
        if (revision_ == board.Revision()) return true;
        if (columns_ != board.Columns()) return false;
        revision_ = board.Revision();
        return true;
    }

private:
    std::vector<LevelColumn> columns_;
    std::uint64_t revision_ = 0;  // no board's
};
