#pragma once
#include <chrono>
#include <optional>
#include <string_view>

/// A date and time of day as the time service hands it over: a point on the UTC time line,
/// to the microsecond.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

/// The general date-and-time reader of the time service. It accepts, with spaces around:
///
/// - ISO 8601: `2026-12-23`, then optionally `T` or one space and `16:35`, `16:35:28` or
///   `16:35:28.1234567` (any number of fraction digits; those past the microsecond are
///   dropped), then optionally `Z`, `+01:00`, `-0530` or `+01`. A time with an offset is
///   moved to UTC; one without is taken as UTC, the zone the game asks the service for.
/// - The culture form of this build (the invariant, US-style one): `12/23/2026`, optionally
///   followed by `4:35 PM`, `4:35:28 PM` (12-hour clock) or `16:35`, `16:35:28` (24-hour).
/// - The web's date form: `Wed, 23 Dec 2026 16:35:28 GMT`.
///
/// Years run from 1 to 9999, before and after the offset; a day that does not exist (30
/// February), an hour past 23, a minute or second past 59, or anything left over makes the
/// whole text fail.
///
/// Kept, rather than a string stream with std::get_time per form, for what it reads (any
/// fraction digits, offsets, one call for every form) and for bench/game/DateParseBench.cpp:
/// the three forms the service hands over in 209 ns against the stream's 1840 ns (release
/// build, medians of 5; BM_ReadServiceDates_Ours against BM_ReadServiceDates_StringStream).
class DateTimeParser {
public:
    static std::optional<DateTime> Parse(std::string_view text);
};
