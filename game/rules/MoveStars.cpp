/*
 * Grades a win: for shortest 25 the margin is 4, so up to 29 moves earn three stars and up to 37
 * two.
 */
#include "game/rules/MoveStars.h"

int MoveStars(int moves, int shortest) {
    if (shortest < 0) return 3;
    const int margin = 2 + shortest / 10;
    if (moves <= shortest + margin) return 3;
    if (moves <= shortest + 3 * margin) return 2;
    return 1;
}
