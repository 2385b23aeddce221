#pragma once
#include <string>

/// The line a player shares after a win: what was played, the moves, the shortest way and the
/// stars, and where the board can be played, with nothing that gives the solution away.
namespace share {

struct Result {
    /// What was played, as the line names it: "daily Mon 4 Jan", "level 57", "board".
    std::string what;
    int moves = 0;
    /// Moves of a shortest solution; below 0 when not known (then left out).
    int shortest = -1;
    int stars = 0;  ///< 0 to 3
    /// The board's code (`boardcode`), for playing the same board.
    std::string code;
};

/// "Tube Sort daily Mon 4 Jan: 23 moves, best 21 ★★★☆" ... followed by the link to the board
/// when the game knows the address it is played at (`linkBase`, the page the code goes after
/// "#b="), else by the code itself.
std::string Line(const Result& result, const std::string& linkBase = {});

/// The line for passing on a board made in the maker, before anyone has played it: "Tube Sort
/// board I made: 6 colours, best 21 moves. Can you sort it?" and the link or the code (the
/// best left out when `shortest` is below 0).
std::string MadeLine(int colours, int shortest, const std::string& code,
                     const std::string& linkBase = {});

/// "daily Mon 4 Jan" for a day number of the daily puzzle.
std::string DailyName(int day);

}  // namespace share
