#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "game/rules/Level.h"

/// The daily puzzle: one board per local calendar date, the same on every device, dealt from
/// the date alone and proven solvable before anyone sees it. Everything here is integer
/// arithmetic over our own generator and solver, so no platform's RNG, float or calendar
/// routines can make two devices disagree.
namespace daily {

/// A date of the local calendar (proleptic Gregorian), month and day counting from 1.
struct Date {
    int year = 1970, month = 1, day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

/// Days since 1970-01-01 (negative before it). Consecutive dates give consecutive numbers,
/// so the streak compares day numbers, never dates.
int DayNumber(Date date);
/// The date of a day number; the inverse of DayNumber.
Date FromDayNumber(int day);
/// 0 = Monday ... 6 = Sunday.
int Weekday(int day);
/// The weekday as players read it on the board's badge: "MON" ... "SUN".
const char* WeekdayName(int weekday);
/// The date is a real day of the calendar (no 31 April, no 29 February outside leap years).
bool IsValid(Date date);

/// The board's size on a weekday: Monday's is the smallest, and each day through the week
/// adds a colour; every day has two empty tubes.
struct Size {
    int colours = 0;
    int empties = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
Size SizeOn(int weekday);

/// Seeds a date tries in turn: the first whose deal is fair and proven solvable within
/// kProofBudget is the day's puzzle. A seed deals its board with `deal::DealLevel` and then
/// paints the colours with ball looks of its own choosing (`Deal`).
inline constexpr int kCandidates = 16;
/// Boards one candidate's proof may store. A count, not a time, so every device accepts the
/// same candidate; far above what the week's sizes need (see the daily bench figures).
inline constexpr std::size_t kProofBudget = 600000;
/// The seed of candidate `candidate` (0 .. kCandidates - 1) of day `day`.
std::uint64_t CandidateSeed(int day, int candidate);
/// The board seed `seed` deals at `size`, painted: the puzzle's board when it is proven.
Level Deal(std::uint64_t seed, Size size);

/// One day's puzzle.
struct Puzzle {
    int day = 0;        ///< DayNumber of its date
    int candidate = 0;  ///< which of the date's seeds it was dealt from
    Level level;        ///< full holders first, then the empty ones; any of the ball looks
    int shortest = 0;   ///< moves of a shortest solution
};

/// Deals and proves the puzzle of day `day`. Empty when a stop was requested, and (never met
/// over the tested years, but possible in principle) when no candidate of the date is proven
/// within the budget. Meant for a worker thread: a proof takes up to a few tenths of a second.
/// `budget` is kProofBudget in the game; tests pass smaller ones.
std::optional<Puzzle> Make(int day, std::stop_token stop = {}, std::size_t budget = kProofBudget);

}  // namespace daily
