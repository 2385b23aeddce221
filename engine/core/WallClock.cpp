/*
 * Reads the system clock unless an override is held, which then moves only by Set or Advance.
 */
#include "engine/core/WallClock.h"

#include <optional>

namespace eng {
namespace {
std::optional<WallClock::TimePoint>& Override() {
    static std::optional<WallClock::TimePoint> t;
    return t;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    return Override() ? *Override() : std::chrono::system_clock::now();
}
void WallClock::Set(TimePoint t) {
    Override() = t;
}
void WallClock::Advance(std::chrono::system_clock::duration d) {
    // With no override yet, this starts from device time and freezes the clock there.
    Override() = Now() + d;
}
void WallClock::Clear() {
    Override().reset();
}
bool WallClock::Overridden() {
    return Override().has_value();
}

}  // namespace eng
