#pragma once
#include <string>
#include <vector>

#include "game/rules/BoardCode.h"

/// The boards a player made and kept: one a line under keys::MadeBoards, oldest first, each
/// its board code and the moves of its shortest solution ("K3QZ... 21"). Every line is read through
/// the board-code reader and nothing in it is trusted; a line that holds no board is named (the key
/// and its row) and kept as it is, so adding or deleting another board never loses it.
namespace madeboards {

struct Entry {
    std::string code;  ///< the board's own code, as the reader writes it back
    boardcode::CodedBoard board;
    int colours = 0;
    int tubes = 0;
    int shortest = -1;  ///< as the maker proved it; -1 when the line has none
};

struct Shelf {
    std::vector<Entry> boards;
    /// One sentence for each line that holds no board: "MadeBoards row 3: ...".
    std::vector<std::string> problems;
};

/// The boards as stored; each unreadable line is also written to the log.
Shelf Load();
/// Keeps `code` (with its shortest solution's length) at the end of the list; false (and
/// nothing stored) when it is no board's code or the list holds that board already.
bool Add(const std::string& code, int shortest);
/// Deletes the board `code` holds; every other line stays as it was. False when none did.
bool Remove(const std::string& code);

}  // namespace madeboards
