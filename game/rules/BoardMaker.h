#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "game/rules/Level.h"

/// The board maker's rules: a board a player puts together (dealt from a seed or ball by ball)
/// and what the solver can say of it before it is played or passed on.
namespace maker {

inline constexpr int kMinColours = 2;
inline constexpr int kMaxColours = 12;
inline constexpr int kMaxEmpties = 4;

/// A board on the maker's table: `colours` colours of four balls in as many tubes, and
/// `empties` more tubes. Balls are placed on top of a tube and taken off its top, so every
/// state of the table is a board the game can show.
class Draft {
public:
    /// An empty table (no ball placed) of these counts, held to their ranges.
    explicit Draft(int colours = 4, int empties = 2);
    /// Every ball placed as the shipped levels' deal of `seed` places them.
    static Draft Dealt(std::uint64_t seed, int colours, int empties);

    int Colours() const { return colours_; }
    int Empties() const { return empties_; }
    int Tubes() const { return colours_ + empties_; }
    const Level& Board() const { return board_; }
    /// Balls of `colour` still to place.
    int Left(int colour) const;
    /// Balls of every colour still to place.
    int BallsLeft() const;
    bool Complete() const { return BallsLeft() == 0; }

    /// Puts a ball of `colour` on top of `tube`; false (and nothing changes) when the tube is
    /// full, the colour's balls are all placed, or either is out of range.
    bool Place(int tube, int colour);
    /// Takes the top ball off `tube`; false when it holds none.
    bool TakeTop(int tube);

private:
    int colours_, empties_;
    Level board_;
};

/// What the maker says of a board.
enum class Verdict {
    Unfinished,  ///< balls are still to be placed
    Sorted,      ///< every tube is one colour already: nothing to play
    Solvable,    ///< proven, with a shortest solution
    Unsolvable,  ///< every board reachable was searched and none is sorted
    TooLarge,    ///< the search reached its budget (or was stopped) before it could tell
};

/// How far the maker's search may go. It runs off the frame, so its budget is larger than a
/// hint's; the grade explores every reachable board, so it has its own.
struct Budget {
    std::size_t maxStates = 1'500'000;
    std::size_t maxBytes = std::size_t{48} << 20;
    /// Boards the grade may explore; past them the board is proven but not graded.
    std::size_t gradeStates = 400'000;
    std::stop_token stop = {};
};

struct Proof {
    Verdict verdict = Verdict::Unfinished;
    int shortest = -1;                 ///< moves of a shortest solution, when solvable
    std::optional<double> difficulty;  ///< the shipped levels' score, when it could be taken
    std::size_t states = 0;            ///< boards the proof stored
    bool operator==(const Proof&) const = default;
};

/// The solver's answer for `draft`: a board that is not yet whole, or already sorted, is not
/// searched; else a proof of solvable (with the shortest length and, where the reachable
/// boards fit the grade's budget, the difficulty score the shipped levels are graded by), a
/// proof of unsolvable, or too large to decide.
Proof Prove(const Draft& draft, const Budget& budget = {});

/// Only a board proven solvable may be shared or played for stars.
inline bool Playable(const Proof& proof) {
    return proof.verdict == Verdict::Solvable;
}

/// What the maker shows of a proof: "SOLVABLE IN 23 MOVES", "DIFFICULTY 41.9", ...
std::string Headline(const Proof& proof, int ballsLeft);
std::string Detail(const Proof& proof);

}  // namespace maker
