#pragma once
#include <chrono>

#include "engine/core/WallClock.h"

/// The heart refill, counted on the device's local clock from a reference time: one heart
/// every five minutes while hearts are below the maximum, restarting the count from the
/// moment a heart comes. It only computes; the top bar calls it every frame once a heart can
/// be due, and once per run for the time the game was away, and stores what it says.
namespace HeartRefill {

using TimePoint = eng::WallClock::TimePoint;

inline constexpr int kMaxHearts = 5;
inline constexpr auto kInterval = std::chrono::minutes(5);
/// Away this long or longer, every heart comes back.
inline constexpr int kFullRefillMinutes = 25;

struct Result {
    int hearts = 0;
    TimePoint reference{};
    /// Hearts were given and the count restarted at `now` (the hearts may not have changed
    /// when they were full already).
    bool refilled = false;

    bool operator==(const Result&) const = default;
};

/// The hearts owed for the time since `reference`, once at start-up: every heart after 25
/// minutes away, else one for every whole five minutes (the minutes beyond are dropped with
/// the restart). A reference in the future (a clock set back) gives nothing.
Result CatchUp(int hearts, TimePoint reference, TimePoint now);

/// Five minutes have passed since `reference`: only then can Tick give a heart, whatever the
/// hearts are, so the countdown asks the store for them only then.
inline bool Due(TimePoint reference, TimePoint now) {
    return now - reference >= kInterval;
}

/// One frame of the countdown: one heart once five minutes have passed, while below the
/// maximum. One at most, however long the pause was: the restart drops the rest.
Result Tick(int hearts, TimePoint reference, TimePoint now);

}  // namespace HeartRefill
