// What the time service's own date reader (game/net/DateTimeParser) saves against the
// standard library's way of reading the same texts (a string stream with std::get_time, one
// format each; it cannot read the fraction digits or an offset, so those texts are left out
// of the pair). Each round reads the three forms the service hands over.
#include <benchmark/benchmark.h>

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

#include "game/net/DateTimeParser.h"

namespace {

struct Form {
    const char* text;
    const char* format;  // the same text for std::get_time
};
constexpr Form kForms[] = {
    {"2026-12-23T16:35:28", "%Y-%m-%dT%H:%M:%S"},
    {"12/23/2026 4:35:28 PM", "%m/%d/%Y %I:%M:%S %p"},
    {"Wed, 23 Dec 2026 16:35:28 GMT", "%a, %d %b %Y %H:%M:%S GMT"},
};

void BM_ReadServiceDates_Ours(benchmark::State& state) {
    for (auto _ : state)
        for (const Form& f : kForms) {
            const std::optional<DateTime> read = DateTimeParser::Parse(f.text);
            if (!read) state.SkipWithError(f.text);
            benchmark::DoNotOptimize(read);
        }
}
BENCHMARK(BM_ReadServiceDates_Ours)->Unit(benchmark::kNanosecond);

void BM_ReadServiceDates_StringStream(benchmark::State& state) {
    for (auto _ : state)
        for (const Form& f : kForms) {
            std::tm tm{};
            std::istringstream in(f.text);
            in >> std::get_time(&tm, f.format);
            if (in.fail()) state.SkipWithError(f.text);
            benchmark::DoNotOptimize(timegm(&tm));
        }
}
BENCHMARK(BM_ReadServiceDates_StringStream)->Unit(benchmark::kNanosecond);

}  // namespace
