#pragma once

/// The grade of a win against the shortest solution of the level as dealt. With
/// margin = 2 + shortest / 10: three stars within shortest + margin moves, two within
/// shortest + 3 * margin, one beyond. Every drop counts, taken-back ones too, so undoing
/// and playing again is no way to a better grade. A shortest length that is not known
/// (the search had not ended) grades three stars: the player is never marked down on a guess.
int MoveStars(int moves, int shortest);

/// The most moves that still earn `stars` (3 or 2) against `shortest`; -1 while the shortest
/// length is not known, or for another number of stars.
int MovesForStars(int stars, int shortest);

/// What the level grid stores and shows per level: the best grade (1 to 3), a level moved on
/// with SKIP and never won, or nothing yet.
inline constexpr int kStarsNone = 0;
inline constexpr int kStarsSkipped = -1;
