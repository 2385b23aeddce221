// The difficulty of the shipped levels along the catalogue, the order players meet them in:
// it rises in small steps, and at every stage Easy is the lightest mode and Expert the
// heaviest. The scores are the ones the files record (GeneratorTest checks them against the
// solver).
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
    return levelgen::AlongCatalogue(levelgen::CatalogueOrder(), scores);
}

TEST(ShippedCurve, NeighboursInPlayNeverJumpFar) {
    const std::vector<double> curve = ShippedCurve();
    ASSERT_EQ(curve.size(), 550u);
    const levelgen::Jump jump = levelgen::LargestJump(curve);
    EXPECT_LE(jump.size, kLargestJump)
        << "positions " << jump.from << " and " << jump.from + 1 << ": " << curve[jump.from]
        << " -> " << curve[jump.from + 1];
}

TEST(ShippedCurve, EveryStageHasEachModeAboveTheLighterOnes) {
    const std::vector<GameMode> order = levelgen::CatalogueOrder();
    const std::vector<levelgen::Band> bands = levelgen::Bands(order, ShippedCurve(), kStage);
    for (const levelgen::Band& band : bands)
        for (int lighter = 0; lighter < kGameModeCount; ++lighter)
            for (int heavier = lighter + 1; heavier < kGameModeCount; ++heavier) {
                const levelgen::BandStats& a = band.modes[lighter];
                const levelgen::BandStats& b = band.modes[heavier];
                if (a.levels == 0 || b.levels == 0) continue;
                EXPECT_LT(a.heaviest, b.lightest)
                    << "positions " << band.first << "-" << band.last << ": mode " << lighter
                    << " up to " << a.heaviest << ", mode " << heavier << " from " << b.lightest;
            }
}

// Stage after stage, both the lightest and the heaviest level of a stage rise, and the last
// stage ends on the heaviest levels, far above where the first began.
TEST(ShippedCurve, RisesFromStageToStage) {
    const std::vector<levelgen::Band> bands =
        levelgen::Bands(levelgen::CatalogueOrder(), ShippedCurve(), kStage);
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
        EXPECT_GE(lightest(bands[k]), lightest(bands[k - 1])) << "from position " << bands[k].first;
        EXPECT_GE(heaviest(bands[k]), heaviest(bands[k - 1])) << "from position " << bands[k].first;
    }
    EXPECT_GT(lightest(bands.back()), 5 * heaviest(bands.front()));
}

}  // namespace
