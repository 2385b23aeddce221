#pragma once
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace eng {

/// The device's local calendar: turning clock readings into local dates and times and back.
/// Game code goes through here rather than the C library's time zone calls.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month and day count from 1
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalTime {
public:
    /// The local date and time of `t`, to the whole second (fractions are dropped).
    static LocalDateTime From(WallClock::TimePoint t);
    /// The moment that local date and time names; empty when it names no real moment
    /// (month 13, 31 February, an hour of 24 or -1...) or one the clock cannot hold (before
    /// 1900, after 2261).
    static std::optional<WallClock::TimePoint> To(const LocalDateTime& local);
    /// The moment a date and time names where clocks read `utcOffsetMinutes` ahead of UTC.
    /// Unlike `To` this is exact in the hour that repeats when summer time ends; empty for a
    /// date that names no real day or one the clock cannot hold.
    static std::optional<WallClock::TimePoint> To(const LocalDateTime& local, int utcOffsetMinutes);
    /// `t` as local time through a strftime format, e.g. "%Y-%m-%dT%H:%M:%S%z".
    static std::string Format(WallClock::TimePoint t, const char* format);
};

}  // namespace eng
