// A time service's reply of any bytes: it reads as a record or as nothing, within the reply
// cap and the nesting bound, and a date it yields lies within years 1 to 9999.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/net/DateTimeParser.h"
#include "game/net/RealTime.h"

namespace {

void CheckDate(std::string_view text) {
    using namespace std::chrono;
    if (auto t = DateTimeParser::Parse(text)) {
        const int y = int(year_month_day(floor<days>(*t)).year());
        if (y < 1 || y > 9999) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = RealTime::FromJson(text);
    if (record) {
        if (size > RealTime::kMaxReplyBytes) __builtin_trap();
        CheckDate(record->dateTime);
    }
    // The date reader on its own, for the forms a JSON string would rarely reach.
    CheckDate(text);
    return 0;
}
