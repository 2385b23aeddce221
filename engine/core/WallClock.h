#pragma once
#include <chrono>

namespace eng {

/// The device's local clock (date and time of day), as the game's countdowns read it.
/// Tests move it by setting an override.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    /// From now on Now() returns `t` (advance it with Advance); Clear() goes back to the device.
    static void Set(TimePoint t);
    static void Advance(std::chrono::system_clock::duration d);
    static void Clear();
    static bool Overridden();
};

}  // namespace eng
