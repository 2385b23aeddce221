// The difficulty of the shipped levels in the order players meet them (levels 1 to 550, then
// the catalogue starts over): it rises in small steps, and at every stage Easy is the lightest
// mode and Expert the heaviest. Level 550 is Easy's, after the heaviest Expert levels: it is
// checked on its own, as the end of its mode's curve. The scores are the ones the files record
// (GeneratorTest checks them against the solver).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "game/rules/LevelResources.h"
#include "tools/levelgen/Curve.h"

namespace {

// Before the levels were laid out along the catalogue, an Expert level next to an Easy one
// differed by up to 44.
constexpr double kLargestJump = 10.0;
// A stage: a run of positions as long as a chapter.
constexpr int kStage = 20;

std::vector<double> ShippedCurve() {
    std::array<std::vector<double>, kGameModeCount> scores;
    const std::vector<LevelText> files = ShippedLevelTexts();
    for (int m = 0; m < kGameModeCount; ++m) {
        const nlohmann::json notes = nlohmann::json::parse(files[m].text)["levels"];
        for (const auto& level : notes) scores[m].push_back(level["score"].get<double>());
    }
    return levelgen::InPlayOrder(levelgen::AlongCatalogue(levelgen::CatalogueOrder(), scores));
}

// Levels 1 .. 549 and their modes: the cycle without its last level.
std::vector<double> Cycle() {
    std::vector<double> curve = ShippedCurve();
    curve.pop_back();
    return curve;
}
std::vector<GameMode> CycleModes() {
    std::vector<GameMode> modes = levelgen::InPlayOrder(levelgen::CatalogueOrder());
    modes.pop_back();
    return modes;
}

TEST(ShippedCurve, NeighboursInPlayNeverJumpFar) {
    const std::vector<double> curve = Cycle();
    ASSERT_EQ(curve.size(), 549u);
    const levelgen::Jump jump = levelgen::LargestJump(curve);
    EXPECT_LE(jump.size, kLargestJump)
        << "levels " << jump.from + 1 << " and " << jump.from + 2 << ": " << curve[jump.from]
        << " -> " << curve[jump.from + 1];
}

// Level 550 ends the cycle as the heaviest level of its mode (Easy): the cycle must not fall
// from its heaviest Expert level straight to the lightest board of the game.
TEST(ShippedCurve, TheLastLevelEndsItsModesCurve) {
    const std::vector<double> curve = ShippedCurve();
    const std::vector<GameMode> modes = levelgen::InPlayOrder(levelgen::CatalogueOrder());
    const double last = curve.back();
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
        if (modes[i] == modes.back()) {
            EXPECT_LT(curve[i], last) << "level " << i + 1;
        }
    }
}

TEST(ShippedCurve, EveryStageHasEachModeAboveTheLighterOnes) {
    const std::vector<levelgen::Band> bands = levelgen::Bands(CycleModes(), Cycle(), kStage);
    for (const levelgen::Band& band : bands)
        for (int lighter = 0; lighter < kGameModeCount; ++lighter)
            for (int heavier = lighter + 1; heavier < kGameModeCount; ++heavier) {
                const levelgen::BandStats& a = band.modes[lighter];
                const levelgen::BandStats& b = band.modes[heavier];
                if (a.levels == 0 || b.levels == 0) continue;
                EXPECT_LT(a.heaviest, b.lightest)
                    << "levels " << band.first + 1 << "-" << band.last + 1 << ": mode " << lighter
                    << " up to " << a.heaviest << ", mode " << heavier << " from " << b.lightest;
            }
}

// Stage after stage, both the lightest and the heaviest level of a stage rise, and the last
// stage ends on the heaviest levels, far above where the first began.
TEST(ShippedCurve, RisesFromStageToStage) {
    const std::vector<levelgen::Band> bands = levelgen::Bands(CycleModes(), Cycle(), kStage);
    const auto lightest = [](const levelgen::Band& b) {
        double out = 1e9;
        for (const auto& m : b.modes)
            if (m.levels) out = std::min(out, m.lightest);
        return out;
    };
    const auto heaviest = [](const levelgen::Band& b) {
        double out = -1;
        for (const auto& m : b.modes)
            if (m.levels) out = std::max(out, m.heaviest);
        return out;
    };
    for (size_t k = 1; k < bands.size(); ++k) {
        EXPECT_GE(lightest(bands[k]), lightest(bands[k - 1]))
            << "from level " << bands[k].first + 1;
        EXPECT_GE(heaviest(bands[k]), heaviest(bands[k - 1]))
            << "from level " << bands[k].first + 1;
    }
    EXPECT_GT(lightest(bands.back()), 5 * heaviest(bands.front()));
}

}  // namespace
