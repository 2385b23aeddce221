#pragma once
#include <cstddef>
#include <optional>
#include <stop_token>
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
    /// Memory the search may hold for its boards, their links and its open list before it
    /// gives up; 0 means no limit.
    std::size_t maxBytes = 0;
    /// A search run in the background ends as given up soon after a stop is requested.
    std::stop_token stop = {};
};

enum class Verdict {
    Solvable,    ///< `moves` solves the level (checked by replaying it)
    Unsolvable,  ///< every board reachable from the start was searched and none is sorted
    GaveUp,      ///< the state limit was hit first, or the search was asked to stop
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

/// What the game tells a player about a board: whether it can still be sorted, and if so the
/// first move of a shortest way and how many moves that way takes.
struct Advice {
    Verdict verdict = Verdict::GaveUp;
    std::optional<Move> next;  ///< holder indices of the board; none when sorted or not solvable
    int movesLeft = -1;        ///< length of a shortest solution; -1 unless solvable

    bool operator==(const Advice&) const = default;
};

/// Distinct boards one piece of advice may store: far above what the shipped levels need from
/// their start (under 80 000) and small enough for a phone's memory.
inline constexpr std::size_t kAdviceStateBudget = 600000;
/// Memory one piece of advice may hold: room for about 200 000 boards of 16 tubes, well over
/// what the shipped levels need, and a bounded share of a phone's memory whatever the board.
inline constexpr std::size_t kAdviceMemoryBudget = std::size_t{16} << 20;

/// Searches the board as it stands for a shortest solution (A* with weight 1), within the
/// state and memory budgets and the stop token. A verdict of Unsolvable is a proof; GaveUp
/// says nothing.
Advice Advise(const Board& board, std::size_t maxStates = kAdviceStateBudget,
              std::stop_token stop = {}, std::size_t maxBytes = kAdviceMemoryBudget);

}  // namespace solver
