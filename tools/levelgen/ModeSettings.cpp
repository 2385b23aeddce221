#include "tools/levelgen/ModeSettings.h"

namespace levelgen {

const std::array<ModeSettings, kGameModeCount>& ShippedModeSettings() {
    // Colour ranges overlap a little at the edges; the selection keeps each mode's score band
    // above the previous mode's. The swap ranges (shortest solution, in moves) drop the
    // trivial deals at the low end of each colour range; measured over random deals, shortest
    // solutions run 6-24 moves for 3-6 colours, 17-37 for 6-9, 26-56 for 9-12 and 35-65 for
    // 11-14. Candidate counts leave room for the bands and for duplicates.
    static const std::array<ModeSettings, kGameModeCount> settings = {{
        {GameMode::Easy, {{8, 24}, {3, 6}, {2, 2}, 99}, 0x1000000, 1200},
        {GameMode::Normal, {{18, 40}, {6, 9}, {2, 2}, 99}, 0x2000000, 1200},
        {GameMode::Hard, {{28, 56}, {9, 12}, {2, 2}, 99}, 0x3000000, 1200},
        {GameMode::Expert, {{40, 70}, {11, 14}, {2, 2}, 253}, 0x4000000, 2000},
    }};
    return settings;
}

int CandidateColours(const ModeSettings& s, int index) {
    const auto [lo, hi] = s.ranges._targetGroupRange;
    return lo + index % (hi - lo + 1);
}

int CandidateEmpties(const ModeSettings& s, int index) {
    const auto [lo, hi] = s.ranges._extraHolderRange;
    const int colours = s.ranges._targetGroupRange.second - s.ranges._targetGroupRange.first + 1;
    return lo + (index / colours) % (hi - lo + 1);
}

}  // namespace levelgen
