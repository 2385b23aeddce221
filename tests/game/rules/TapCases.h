#pragma once
#include <ostream>
#include <vector>

#include "game/rules/Level.h"

/// The board's tap table: taps on holders from a start, and what they leave. It runs on the
/// `Board` value alone (tests/game/rules/BoardTest.cpp) and through real taps on the game
/// scene's board (tests/game/board/LevelManagerTest.cpp), which also counts the sounds.
struct TapCase {
    using Columns = std::vector<std::vector<int>>;
    const char* name;
    Columns start;
    std::vector<int> taps;  // holder indices, in order
    Columns after;
    int pending;   // holder left selected, -1 for none
    int recorded;  // drops that can be taken back
    int pops, puts;
    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

inline const std::vector<TapCase>& TapCases() {
    static const std::vector<TapCase> cases{
        {"DropOntoOwnColour", {{1, 2}, {2}}, {0, 1}, {{1}, {2, 2}}, -1, 1, 1, 1},
        {"DropIntoEmpty", {{1, 2}, {}}, {0, 1}, {{1}, {2}}, -1, 1, 1, 1},
        {"OtherColourMovesSelection", {{1, 2}, {1}}, {0, 1}, {{1, 2}, {1}}, 1, 0, 3, 0},
        {"FullHolderMovesSelection", {{2}, {2, 2, 2, 2}}, {0, 1}, {{2}, {2, 2, 2, 2}}, 1, 0, 3, 0},
        {"DoubleTapLiftsAndLowers", {{1, 2}, {2}}, {0, 0}, {{1, 2}, {2}}, -1, 0, 2, 0},
        {"EmptyHolderWithNothingSelected", {{1, 2}, {}}, {1}, {{1, 2}, {}}, -1, 0, 0, 0},
        {"OnlyTheTopBallOfARunMoves", {{1, 2, 2}, {2}}, {0, 1}, {{1, 2}, {2, 2}}, -1, 1, 1, 1},
        {"MovedSelectionDropsFromItsNewHolder",
         {{1, 2}, {1}, {}},
         {0, 1, 2},
         {{1, 2}, {}, {1}},
         -1,
         1,
         3,
         1},
        {"TwoDropsInARow", {{1, 2}, {2}, {1}}, {0, 1, 0, 2}, {{}, {2, 2}, {1, 1}}, -1, 2, 2, 2},
    };
    return cases;
}

/// The columns of a case as the board's value holds them.
inline std::vector<LevelColumn> ToColumns(const TapCase::Columns& columns) {
    std::vector<LevelColumn> out;
    for (const auto& c : columns) out.push_back(LevelColumn{c});
    return out;
}
