/*
 * Works out from day numbers alone what a daily solve adds and pays; it reads no clock and stores
 * nothing, so callers pass `today` and save the result.
 */
#include "game/progress/DailyStreak.h"

#include <algorithm>

namespace daily {

int Reward(int streak) {
    return 40 + 10 * std::clamp(streak, 1, 6);
}

Solve SolveOn(const Streak& before, int today) {
    Solve out{before, false, 0};
    if (SolvedOn(before, today)) return out;
    const bool yesterday = before.lastSolved != kNeverSolved && before.lastSolved == today - 1;
    // A negative stored streak counts as 0, so this solve makes 1; at INT_MAX the streak restarts
    // at 1 instead of overflowing.
    out.after.current = yesterday && before.current < INT_MAX ? std::max(before.current, 0) + 1 : 1;
    out.after.lastSolved = today;
    out.after.best = std::max(before.best, out.after.current);
    out.counted = true;
    out.reward = Reward(out.after.current);
    return out;
}

int ShownStreak(const Streak& streak, int today) {
    if (streak.lastSolved == kNeverSolved) return 0;
    if (streak.lastSolved >= today - 1) return std::max(streak.current, 0);
    return 0;
}

}  // namespace daily
