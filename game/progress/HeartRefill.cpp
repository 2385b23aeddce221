#include "game/progress/HeartRefill.h"

#include <algorithm>

namespace HeartRefill {

namespace {

Result Refill(int hearts, TimePoint now) {
    return {std::clamp(hearts, 0, kMaxHearts), now, true};
}

}  // namespace

Result CatchUp(int hearts, TimePoint reference, TimePoint now) {
    // Truncated toward zero, so a clock set back reads negative and gives nothing.
    const long long away =
        std::chrono::duration_cast<std::chrono::minutes>(now - reference).count();
    if (away >= kFullRefillMinutes) return Refill(kMaxHearts, now);
    if (away >= kInterval.count()) return Refill(hearts + int(away / kInterval.count()), now);
    return {hearts, reference, false};
}

Result Tick(int hearts, TimePoint reference, TimePoint now) {
    if (hearts >= kMaxHearts || !Due(reference, now)) return {hearts, reference, false};
    return Refill(hearts + 1, now);
}

}  // namespace HeartRefill
