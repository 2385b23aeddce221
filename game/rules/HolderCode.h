#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/Level.h"

namespace solver {

/// One holder packed into 16 bits for the solver: four 4-bit slots, bottom ball in the lowest,
/// each slot holding group id + 1, 0 for no ball. Balls fill the slots from the bottom, so an
/// empty holder is 0 and sorting the codes of a board puts the empty holders first. This
/// limits the solver to capacities up to 4 and group ids up to 14.
using HolderCode = std::uint16_t;

inline constexpr int kMaxCodedCapacity = 4;
inline constexpr int kMaxCodedGroupId = 14;

/// What the solver needs to know about one holder code, looked up rather than recomputed.
struct HolderFacts {
    std::uint8_t count = 0;      ///< balls in the holder
    std::uint8_t top = 0;        ///< group id + 1 of the top ball, 0 when empty
    std::uint8_t run = 0;        ///< length of the same-colour run that starts at the bottom
    bool uniform = true;         ///< empty, or every ball has the bottom ball's colour
    std::uint8_t returning = 0;  ///< balls of the bottom colour above the bottom run
};

/// The facts of every possible code, indexed by the code (built on first use).
const HolderFacts* BuildFactsTable();

/// Facts for one code. Inline: the search asks it for every holder of every board it makes.
inline const HolderFacts& Facts(HolderCode code) {
    static const HolderFacts* const table = BuildFactsTable();
    return table[code];
}

inline HolderCode WithoutTop(HolderCode code) {
    const int n = Facts(code).count;
    return static_cast<HolderCode>(code & ~(0xFu << (4 * (n - 1))));
}

inline HolderCode WithOnTop(HolderCode code, int ballPlusOne) {
    const int n = Facts(code).count;
    return static_cast<HolderCode>(code | (ballPlusOne << (4 * n)));
}

/// Packs the columns of a level; throws std::invalid_argument for columns the code cannot hold.
std::vector<HolderCode> Encode(const Level& level, int capacity);

/// Moves still needed at the least: every ball above a holder's bottom run moves once, and
/// each colour ends in one holder, its home. If the home is a holder where the colour lies at
/// the bottom, the colour's other bottom runs move, and every ball of the colour that lies in
/// the home above another colour moves twice (out, so that the ball under it can leave, and
/// back); if the home is any other holder, all its bottom runs move. Each colour is counted at
/// the cheapest home it could have, so the bound never overestimates the moves left and A* on
/// it finds shortest solutions.
int MovesLeftBound(std::span<const HolderCode> board);

/// MovesLeftBound of a board and of every board one move away from it, the latter without
/// looking at the holders the move leaves alone: the search asks it for every child of every
/// board it expands, most of which it never stores.
class BoundAfterMove {
public:
    explicit BoundAfterMove(std::span<const HolderCode> board);

    /// The bound of the board itself.
    int Bound() const { return bound_; }
    /// The bound once holders `i` and `j` (i != j) hold `afterI` and `afterJ`.
    int After(int i, HolderCode afterI, int j, HolderCode afterJ) const;

private:
    // For each colour: its bottom-run balls, and the two holders that keep the most of them
    // as a home (the best one's index, so a move out of it can fall back on the second).
    struct Colour {
        int runSum = 0;
        int best = 0, second = 0;
        int bestAt = -1, secondAt = -1;
    };
    int Kept(int colour, int i, int j) const;

    std::span<const HolderCode> board_;
    std::array<Colour, 16> colours_{};
    int above_ = 0;
    int bound_ = 0;
};

/// The completion test on codes: every holder uniform and no colour in two holders.
bool IsWon(std::span<const HolderCode> board);

/// Calls `visit(from, to)` for the moves of a canonical board that lead to distinct boards.
/// Holders with equal codes are interchangeable, so only the first of them is tried as a source
/// and as a target (for empty holders: only the first empty one). With `pruneHopeless`, moves
/// that never shorten a solution are skipped too: a ball out of a completed holder, and a
/// ball from a one-colour holder into an empty one.
template <class Visit>
void ForEachMove(std::span<const HolderCode> board, int capacity, bool pruneHopeless,
                 Visit&& visit) {
    const int n = static_cast<int>(board.size());
    // Each holder's top and room, looked up once: the pairs below are many.
    std::array<std::uint8_t, 64> top, room;
    for (int k = 0; k < n; ++k) {
        const HolderFacts& f = Facts(board[k]);
        top[k] = f.top;
        room[k] = static_cast<std::uint8_t>(f.count < capacity);
    }
    for (int i = 0; i < n; ++i) {
        if (i > 0 && board[i] == board[i - 1]) continue;
        const HolderFacts& from = Facts(board[i]);
        if (from.count == 0) continue;
        if (pruneHopeless && from.uniform && from.count >= capacity) continue;
        for (int j = 0; j < n; ++j) {
            if (top[j] == 0) {
                if (pruneHopeless && from.uniform) continue;
            } else if (top[j] != from.top || !room[j]) {
                continue;
            }
            if (j == i || (j > 0 && board[j] == board[j - 1] && j - 1 != i)) continue;
            visit(i, j);
        }
    }
}

}  // namespace solver
