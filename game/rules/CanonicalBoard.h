#pragma once
#include <string>

#include "game/rules/Level.h"

/// A board up to holder order and colours: the one arrangement that every board a player
/// would call the same (holders moved, colours repainted one for one) turns into. The
/// repeat check of the level generator and the board codes both stand on it.
namespace canonical {

/// The board's holders in their smallest spelling: each holder spelt bottom ball first with
/// its colours renamed 0, 1, ... in the order they first appear, the holders in the order
/// that makes the whole spelling smallest, the empty holders last. Group ids must lie in
/// 0 .. kBallLookCount - 1; throws std::invalid_argument otherwise.
///
/// A board of much symmetry could make the orders to try many, so the search stops after a
/// fixed number of steps: the answer is then still an arrangement of that board (two
/// different boards never share one), only another arrangement of the same board might
/// come out differently.
Level Arrange(const Level& level);

/// The arrangement as text ('a' for colour 0, each holder ended by '|', the count of empty
/// holders last): equal for two boards exactly when their arrangements are equal.
std::string Key(const Level& arranged);

}  // namespace canonical
