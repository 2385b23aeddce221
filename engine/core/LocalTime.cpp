#include "engine/core/LocalTime.h"

#include <ctime>

namespace eng {
namespace {
// The last whole year the clock can hold everywhere on Earth: its time points count
// nanoseconds from 1970 and end in April 2262.
constexpr int kLastYear = 2261;

/// Whether the clock can hold `secs` since 1970.
bool ClockHolds(std::chrono::seconds secs) {
    using namespace std::chrono;
    constexpr auto kMax = duration_cast<seconds>(WallClock::TimePoint::duration::max());
    constexpr auto kMin = duration_cast<seconds>(WallClock::TimePoint::duration::min());
    return secs < kMax && secs > kMin;
}

std::tm ToTm(WallClock::TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    // to_time_t may round; the whole second at or before t is the one a clock shows.
    if (std::chrono::system_clock::from_time_t(tt) > t) --tt;
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

bool InRange(const LocalDateTime& l) {
    return l.month >= 1 && l.month <= 12 && l.day >= 1 && l.day <= 31 && l.hour >= 0 &&
           l.hour <= 23 && l.minute >= 0 && l.minute <= 59 && l.second >= 0 && l.second <= 59 &&
           l.year >= 1900 && l.year <= kLastYear;
}
}  // namespace

LocalDateTime LocalTime::From(WallClock::TimePoint t) {
    std::tm tm = ToTm(t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<WallClock::TimePoint> LocalTime::To(const LocalDateTime& l) {
    if (!InRange(l)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    tm.tm_isdst = -1;  // let the device decide whether summer time applied
    std::time_t tt = std::mktime(&tm);
    if (tt == std::time_t(-1)) return std::nullopt;
    // mktime quietly rolls 31 February into March: such a date names no real day.
    if (tm.tm_mday != l.day || tm.tm_mon != l.month - 1 || tm.tm_year != l.year - 1900)
        return std::nullopt;
    if (!ClockHolds(std::chrono::seconds(tt))) return std::nullopt;
    return std::chrono::system_clock::from_time_t(tt);
}

std::optional<WallClock::TimePoint> LocalTime::To(const LocalDateTime& l, int utcOffsetMinutes) {
    using namespace std::chrono;
    if (!InRange(l)) return std::nullopt;
    const year_month_day date{year(l.year), month(unsigned(l.month)), day(unsigned(l.day))};
    if (!date.ok()) return std::nullopt;
    const auto clockTime = sys_days(date) + hours(l.hour) + minutes(l.minute) + seconds(l.second);
    const auto utc = clockTime - minutes(utcOffsetMinutes);
    if (!ClockHolds(utc.time_since_epoch())) return std::nullopt;
    return time_point_cast<WallClock::TimePoint::duration>(utc);
}

std::string LocalTime::Format(WallClock::TimePoint t, const char* format) {
    std::tm tm = ToTm(t);
    char text[128];
    std::size_t n = std::strftime(text, sizeof text, format, &tm);
    return std::string(text, n);
}

}  // namespace eng
