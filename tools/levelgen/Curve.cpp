/*
 * Turns per-mode score lists into one difficulty curve and measures it. AlongCatalogue deals the
 * scores out over the mode order, InPlayOrder shifts scores and modes alike, and LargestJump and
 * Bands read the result, which BandTable prints. Bands pairs modes and scores by index, so both
 * must be in the same arrangement.
 */
#include "tools/levelgen/Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/rules/LevelCatalogue.h"

namespace levelgen {

std::vector<GameMode> CatalogueOrder() {
    const LevelCatalogue catalogue(std::vector<LevelText>{});
    std::vector<GameMode> order;
    for (const CatalogueEntry& entry : catalogue.Entries())
        order.push_back(static_cast<GameMode>(entry.ModeID));
    return order;
}

std::vector<double> AlongCatalogue(const std::vector<GameMode>& order,
                                   const std::array<std::vector<double>, kGameModeCount>& scores) {
    std::vector<double> curve;
    std::array<size_t, kGameModeCount> next{};
    for (GameMode mode : order) {
        const auto m = static_cast<size_t>(mode);
        // Each mode has its own cursor, which moves on even past its last score, so the curve
        // stays as long as the order. Easy, Normal, Easy with Easy {1} and Normal {2} gives 1, 2,
        // NaN.
        curve.push_back(next[m] < scores[m].size() ? scores[m][next[m]]
                                                   : std::numeric_limits<double>::quiet_NaN());
        ++next[m];
    }
    return curve;
}

namespace {
template <class T>
std::vector<T> Rotated(const std::vector<T>& byPosition) {
    std::vector<T> out = byPosition;
    // begin() + 1 is invalid on an empty vector, hence the guard; positions 0, 1, 2 become 1, 2,
    // 0.
    if (!out.empty()) std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}
}  // namespace

std::vector<double> InPlayOrder(const std::vector<double>& byPosition) {
    return Rotated(byPosition);
}
std::vector<GameMode> InPlayOrder(const std::vector<GameMode>& byPosition) {
    return Rotated(byPosition);
}

Jump LargestJump(const std::vector<double>& curve) {
    Jump largest;
    for (size_t p = 0; p + 1 < curve.size(); ++p) {
        const double size = std::abs(curve[p + 1] - curve[p]);
        // The first pair is taken even when its difference is 0, and the earliest of equal jumps
        // stays. NaN compares false with everything, so it needs its own test.
        if (largest.from < 0 || size > largest.size || std::isnan(size))
            largest = {static_cast<int>(p), size};
        if (std::isnan(size)) break;  // a hole in the curve is the worst there is
    }
    return largest;
}

std::vector<Band> Bands(const std::vector<GameMode>& order, const std::vector<double>& curve,
                        int width) {
    std::vector<Band> bands;
    for (size_t p = 0; p < order.size() && p < curve.size(); ++p) {
        // Position 0 opens a band, so back() is valid below. The last band may be short: 45
        // positions at width 20 give 0-19, 20-39 and 40-44. The width must be positive.
        if (p % static_cast<size_t>(width) == 0)
            bands.push_back({static_cast<int>(p), static_cast<int>(p), {}});
        bands.back().last = static_cast<int>(p);
        BandStats& s = bands.back().modes[static_cast<size_t>(order[p])];
        const double score = curve[p];
        s.lightest = s.levels == 0 ? score : std::min(s.lightest, score);
        s.heaviest = s.levels == 0 ? score : std::max(s.heaviest, score);
        // Uses the count before this score, so it must come before the increment: 10, then 20,
        // gives (10 * 1 + 20) / 2 = 15.
        s.mean = (s.mean * s.levels + score) / (s.levels + 1);
        ++s.levels;
    }
    return bands;
}

std::string BandTable(const std::vector<Band>& bands) {
    std::string out = "positions  |";
    for (int m = 0; m < kGameModeCount; ++m) {
        static constexpr const char* kNames[kGameModeCount] = {"Easy", "Normal", "Hard", "Expert"};
        char head[32];
        std::snprintf(head, sizeof head, " %-21s|", kNames[m]);
        out += head;
    }
    out += '\n';
    for (const Band& band : bands) {
        char line[48];
        std::snprintf(line, sizeof line, "%3d-%3d    |", band.first, band.last);
        out += line;
        for (const BandStats& s : band.modes) {
            char cell[48];
            // A mode absent from the band still holds its initial zeros, which would read as real
            // scores.
            if (s.levels == 0)
                std::snprintf(cell, sizeof cell, " %-21s|", "-");
            else
                std::snprintf(cell, sizeof cell, " %5.1f-%5.1f (%5.1f) |", s.lightest, s.heaviest,
                              s.mean);
            out += cell;
        }
        out += '\n';
    }
    return out;
}

}  // namespace levelgen
