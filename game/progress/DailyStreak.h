#pragma once
#include <climits>

/// The daily puzzle's streak: how many days in a row the player has solved the day's board,
/// and what a solve pays. Days are the daily puzzle's day numbers (`daily::DayNumber`), so
/// "yesterday" is one less whatever the month.
namespace daily {

/// The last day solved of a player who has never solved one.
inline constexpr int kNeverSolved = INT_MIN;

/// What is stored of the streak.
struct Streak {
    int current = 0;  ///< days in a row, ending on `lastSolved`
    int lastSolved = kNeverSolved;
    int best = 0;  ///< the longest streak so far
    friend bool operator==(const Streak&, const Streak&) = default;
};

/// Coins a counted solve pays: 40 + 10 for each day of the streak it makes, up to 100 from a
/// six-day streak on (50 for the first day).
int Reward(int streak);

/// A solve of day `today`, given the streak before it.
struct Solve {
    Streak after;
    bool counted = false;  ///< the first solve of a day later than the last one solved
    int reward = 0;        ///< coins to pay; 0 unless counted
};
/// The streak grows by one when yesterday was solved and starts again at one after a missed
/// day (or the first time ever). A second solve of the same day counts nothing. A day before
/// the last one solved (the device's clock set back) counts nothing and changes nothing, so
/// turning the clock back and forth never pays twice and never breaks a streak.
Solve SolveOn(const Streak& before, int today);

/// The streak to show on day `today`: the stored one while it is still alive (solved today or
/// yesterday, or a last day in the future of a clock set back), else 0.
int ShownStreak(const Streak& streak, int today);

/// Today's board has been solved, or a later day's has (the clock set back, or a flight
/// westward over the date line): a win today would count nothing, so the menu says solved.
inline bool SolvedOn(const Streak& streak, int today) {
    return streak.lastSolved != kNeverSolved && today <= streak.lastSolved;
}

}  // namespace daily
