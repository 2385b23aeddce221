#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/Level.h"

/// Board codes: a short text that holds a board exactly (its holders, their capacity and
/// every ball), for passing a board from player to player. The code spells the board's
/// canonical arrangement, so the same board with its holders in another order or its colours
/// repainted has the same code. Codes use the 32 letters and digits that cannot be misread
/// for one another (no I, L, O or U) and end with a check character.
namespace boardcode {

/// The largest board a code may hold: more holders than any level of the game shows, with
/// the extra holder, and every colour the ball looks can show.
inline constexpr int kMaxHolders = 20;
inline constexpr int kMaxColours = kBallLookCount;
inline constexpr int kMaxCapacity = 4;
/// No code of a board within the limits above is longer than this.
inline constexpr std::size_t kMaxLength = 80;

/// A board as a code holds it: its holders (in canonical order, colours numbered from 0 in
/// the order they first appear) and the capacity they share.
struct CodedBoard {
    Level level;
    int capacity = kHolderCapacity;
    bool operator==(const CodedBoard&) const = default;
};

/// The rules a board must keep to have a code: 1 to kMaxHolders holders of a capacity of 1
/// to kMaxCapacity, none holding more than it, 1 to kMaxColours colours (any group ids of
/// the ball looks), and exactly `capacity` balls of each colour. Empty when it keeps them,
/// else the one sentence a player is shown.
std::optional<std::string> RuleBroken(const Level& level, int capacity);

/// The code of a board. Throws std::invalid_argument (with RuleBroken's sentence) for a board
/// that breaks the rules.
std::string Write(const Level& level, int capacity = kHolderCapacity);

/// What reading a code gives: the board, or the one sentence that says why there is none.
struct ReadResult {
    std::optional<CodedBoard> board;
    std::string error;
};

/// Reads a code typed, pasted or read out. Lower case is taken as upper case, O as 0, I and L
/// as 1, and spaces and dashes are skipped. Nothing in the text is trusted: a character a code
/// never has, a wrong check character, a text longer than any code, a board the rules do not
/// allow, or a text that is no code's spelling each give their own message and no board.
ReadResult Read(std::string_view text);

}  // namespace boardcode
