#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The reply of the time service: one JSON object whose members fill these fields by exact
/// name. A member that is missing, or whose value is not of the field's kind (text for a
/// number, a number out of range), leaves the field at its default; members not named here
/// are ignored. Of the record only `dateTime` is used.
struct RealTime {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t seconds = 0;
    std::int32_t milliSeconds = 0;
    std::string dateTime;
    std::string date;
    std::string time;
    std::string timeZone;
    std::string dayOfWeek;
    bool dstActive = false;

    /// A reply is a few hundred bytes; a longer one is not read at all.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    /// Arrays and objects inside one another deeper than this are not a time record.
    static constexpr int kMaxDepth = 8;

    /// The record in `json`, or nothing when the text is not one JSON object, is longer than
    /// kMaxReplyBytes or nests deeper than kMaxDepth.
    static std::optional<RealTime> FromJson(std::string_view json);
};
