/*
 * Grades by comparing moves with limits derived from the shortest solution; for shortest 25 the
 * margin is 4, giving limits 29 and 37.
 */
#include "game/rules/MoveStars.h"

int MovesForStars(int stars, int shortest) {
    if (shortest < 0) return -1;
    const int margin = 2 + shortest / 10;
    if (stars == 3) return shortest + margin;
    if (stars == 2) return shortest + 3 * margin;
    return -1;
}

int MoveStars(int moves, int shortest) {
    if (shortest < 0) return 3;
    if (moves <= MovesForStars(3, shortest)) return 3;
    if (moves <= MovesForStars(2, shortest)) return 2;
    return 1;
}
