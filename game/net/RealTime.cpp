/*
 * Turns the reply text into a record in two stages: a guarded parse that refuses text too long,
 * too deep or malformed, then one lookup for each field. The field's type picks the Read overload,
 * which writes only when the JSON value fits, so one bad member does not cost the whole record.
 */
#include "game/net/RealTime.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

void Read(const json& j, const char* name, std::int32_t& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        // Unsigned values past the signed range read as large signed ones; compare as such.
        if (it->is_number_unsigned()) {
            // Compared at 64 bits before narrowing: 3000000000 is above 2147483647 and leaves the
            // field as it was instead of wrapping to a negative number.
            const auto v = it->get<std::uint64_t>();
            if (v <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) out = std::int32_t(v);
            return;
        }
        const auto v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            out = std::int32_t(v);
    }
}
void Read(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

std::optional<RealTime> RealTime::FromJson(std::string_view text) {
    if (text.size() > kMaxReplyBytes) return std::nullopt;
    // Thrown to end the parse at once; returning false from the callback would only drop that
    // value and read on.
    struct TooDeep {};
    // Stops the reading at the first array or object past the depth a record has.
    const json::parser_callback_t depthLimit = [](int depth, json::parse_event_t event, json&) {
        // The outermost object starts at depth 0, so depths 0 to 7 pass and the ninth level
        // throws.
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw TooDeep{};
        return true;
    };
    json j;
    try {
        // Numbers too large for a double throw even in the non-throwing mode.
        j = json::parse(text, depthLimit, false);
    } catch (const json::exception&) {
        return std::nullopt;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
    // In the non-throwing mode a syntax error shows only as a discarded value. Valid JSON that is
    // not an object, such as an array, is refused here too.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RealTime r;
    Read(j, "year", r.year);
    Read(j, "month", r.month);
    Read(j, "day", r.day);
    Read(j, "hour", r.hour);
    Read(j, "minute", r.minute);
    Read(j, "seconds", r.seconds);
    Read(j, "milliSeconds", r.milliSeconds);
    Read(j, "dateTime", r.dateTime);
    Read(j, "date", r.date);
    Read(j, "time", r.time);
    Read(j, "timeZone", r.timeZone);
    Read(j, "dayOfWeek", r.dayOfWeek);
    Read(j, "dstActive", r.dstActive);
    return r;
}
