#include "game/rules/DailyPuzzle.h"

#include <array>
#include <utility>

#include "game/rules/Deal.h"
#include "game/rules/Solver.h"

namespace daily {

namespace {

// Days from 1970-01-01 to the civil date and back, in whole numbers (the well-known era
// arithmetic: 400-year eras of 146 097 days, years starting on 1 March).
constexpr int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

constexpr bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Kept away from every deal of the shipped levels, whose seeds are small numbers.
constexpr std::uint64_t kDailySalt = 0xDA11'5EED'0000'0000ull;

// The deal numbers its colours from 0; each day paints them with its own choice of the ball
// looks, so Mondays do not all wear the same five colours.
void Repaint(Level& level, std::uint64_t seed) {
    std::array<int, kBallLookCount> looks;
    for (int i = 0; i < kBallLookCount; ++i) looks[std::size_t(i)] = i;
    deal::SplitMix rng{seed ^ 0xC0105ull};
    for (std::size_t i = looks.size(); i > 1; --i) std::swap(looks[i - 1], looks[rng.Below(i)]);
    for (LevelColumn& column : level.map)
        for (int& id : column) id = looks[std::size_t(id)];
}

}  // namespace

int DayNumber(Date date) {
    const int y = date.year - (date.month <= 2);
    const int era = FloorDiv(y, 400);
    const int yoe = y - era * 400;
    const int mp = (date.month + 9) % 12;  // March = 0
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date FromDayNumber(int day) {
    const int z = day + 719468;
    const int era = FloorDiv(z, 146097);
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2), m, d};
}

int Weekday(int day) {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    return ((day % 7) + 7 + 3) % 7;
}

const char* WeekdayName(int weekday) {
    static constexpr const char* kNames[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    return kNames[((weekday % 7) + 7) % 7];
}

bool IsValid(Date date) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    const int days = kDays[date.month - 1] + (date.month == 2 && IsLeap(date.year));
    return date.day <= days;
}

Size SizeOn(int weekday) {
    // Monday 5 colours (7 tubes) up to Sunday 11 colours (13 tubes): from a light start of the
    // week to a board as large as the harder levels'.
    return {5 + weekday, 2};
}

std::uint64_t CandidateSeed(int day, int candidate) {
    deal::SplitMix mix{kDailySalt ^ (std::uint64_t(std::uint32_t(day)) << 8) ^
                       std::uint64_t(std::uint8_t(candidate))};
    return mix.Next();
}

Level Deal(std::uint64_t seed, Size size) {
    Level level = deal::DealLevel(seed, size.colours, size.empties);
    Repaint(level, seed);
    return level;
}

std::optional<Puzzle> Make(int day, std::stop_token stop, std::size_t budget) {
    const Size size = SizeOn(Weekday(day));
    for (int candidate = 0; candidate < kCandidates; ++candidate) {
        Level level = Deal(CandidateSeed(day, candidate), size);
        if (!deal::IsFairDeal(level)) continue;
        const solver::SolveResult proof = solver::Solve(
            level, kHolderCapacity, {.weight = 1.0, .maxStates = budget, .stop = stop});
        if (stop.stop_requested()) return std::nullopt;
        if (!proof.solvable()) continue;
        return Puzzle{day, candidate, std::move(level), int(proof.moves.size())};
    }
    return std::nullopt;
}

}  // namespace daily
