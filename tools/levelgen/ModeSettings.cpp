#include "tools/levelgen/ModeSettings.h"

namespace levelgen {

const GeneratorSettings& ShippedSettings() {
    // The four blocks deal what each mode once dealt on its own (3-6, 6-9, 9-12 and 11-14
    // colours); their first 1200, 1200, 1200 and 2000 deals are the candidates of the earlier
    // files, so levels kept from them keep their seeds.
    //
    // Measured over these deals, scores run 6-12 for 3 colours, 8-17 for 4, 12-22 for 5, 15-42
    // for 6, 23-54 for 8, 27-78 for 9, 44-113 for 12 and 55-123 for 14. The stage rises
    // evenly from the first level of the catalogue to its last Hard level (position 488), where
    // Easy, Normal and Hard have ended at about 21, 37 and 52; the 61 Expert levels after it
    // climb to the heaviest deals (Expert at 4.5 + 1.18 * 95, about 116). Each mode sits
    // 6 % + 1.5 above the one before: at the start Easy 8, Normal 10, Hard 12, Expert 14.
    // The mode ranges keep each mode's own top (Easy up to 6 colours, Normal 9, Hard 12,
    // Expert 14) and let the modes above Easy start on small boards.
    static const GeneratorSettings settings = {
        .blocks = {{0x1000000, {3, 6}, {2, 2}, 3000},
                   {0x2000000, {6, 9}, {2, 2}, 3000},
                   {0x3000000, {9, 12}, {2, 2}, 3000},
                   {0x4000000, {11, 14}, {2, 2}, 4000}},
        .modes = {{{GameMode::Easy, {{8, 24}, {3, 6}, {2, 2}, 99}},
                   {GameMode::Normal, {{8, 40}, {4, 9}, {2, 2}, 99}},
                   {GameMode::Hard, {{8, 56}, {4, 12}, {2, 2}, 99}},
                   {GameMode::Expert, {{8, 70}, {5, 14}, {2, 2}, 253}}}},
        .curve = {.stage = {{0, 8.0}, {488, 44.0}, {549, 95.0}}, .modeStep = 0.06, .modeLift = 1.5},
    };
    return settings;
}

int CandidateColours(const SeedBlock& b, int index) {
    const auto [lo, hi] = b.colours;
    return lo + index % (hi - lo + 1);
}

int CandidateEmpties(const SeedBlock& b, int index) {
    const auto [lo, hi] = b.empties;
    const int colours = b.colours.second - b.colours.first + 1;
    return lo + (index / colours) % (hi - lo + 1);
}

double TargetScore(const CurveSettings& curve, GameMode mode, int position) {
    const auto& knots = curve.stage;
    double stage = 0;
    if (!knots.empty()) {
        stage = position <= knots.front().first ? knots.front().second : knots.back().second;
        for (size_t k = 1; k < knots.size(); ++k) {
            const auto [p0, s0] = knots[k - 1];
            const auto [p1, s1] = knots[k];
            if (position >= p0 && position <= p1 && p1 > p0) {
                stage = s0 + (s1 - s0) * (position - p0) / (p1 - p0);
                break;
            }
        }
    }
    const int m = static_cast<int>(mode);
    return stage * (1.0 + m * curve.modeStep) + m * curve.modeLift;
}

}  // namespace levelgen
