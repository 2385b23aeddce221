#include "tools/levelgen/Generator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Verifier.h"

namespace {

using levelgen::ShippedLevel;

// Small modes so that a whole generation runs in a test: colours 3-4, 4-5, 5-6 and 6-7.
std::array<levelgen::ModeSettings, kGameModeCount> SmallModes() {
    std::array<levelgen::ModeSettings, kGameModeCount> modes;
    for (int m = 0; m < kGameModeCount; ++m)
        modes[m] = {static_cast<GameMode>(m),
                    {{1, 99}, {3 + m, 4 + m}, {2, 2}, 6},
                    0x100 + 0x1000 * static_cast<std::uint64_t>(m),
                    60};
    return modes;
}

TEST(Generator, ModesRiseInDifficultyWithoutRepeatsAndEveryLevelMayShip) {
    const auto files = levelgen::GenerateLevels(SmallModes(), 4, [](const std::string&) {});
    std::set<std::string> keys;
    double previousMax = -1;
    for (const auto& file : files) {
        ASSERT_EQ(file.size(), 6u);
        EXPECT_GT(file.front().score, previousMax) << "a mode starts below the previous one";
        for (size_t i = 0; i < file.size(); ++i) {
            EXPECT_EQ(file[i].level.no, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(file[i].score, file[i - 1].score);
            }
            EXPECT_TRUE(levelgen::LevelProblems(file[i].level).empty());
            EXPECT_TRUE(keys.insert(levelgen::CanonicalKey(file[i].level)).second);
            EXPECT_EQ(levelgen::DealLevel(file[i].seed, levelgen::ColourCount(file[i].level),
                                          levelgen::EmptyHolderCount(file[i].level))
                          .map,
                      file[i].level.map);
        }
        previousMax = file.back().score;
    }
}

TEST(Generator, GradingDoesNotDependOnTheThreadCount) {
    const levelgen::ModeSettings mode = SmallModes()[1];
    const auto one = levelgen::GradeCandidates(mode, 1);
    const auto many = levelgen::GradeCandidates(mode, 5);
    ASSERT_EQ(one.size(), many.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].level, many[i].level);
        EXPECT_EQ(one[i].grade.score, many[i].grade.score);
    }
}

TEST(Generator, StopsWhenABandHoldsTooFewCandidates) {
    auto modes = SmallModes();
    for (auto& mode : modes) mode.candidates = 3;
    EXPECT_THROW(levelgen::GenerateLevels(modes, 2, [](const std::string&) {}), std::runtime_error);
}

TEST(LevelWriter, WrittenFilesReadBackOneLevelPerLine) {
    const std::vector<ShippedLevel> levels = {
        {Level{1, {LevelColumn{{0, 1}}, LevelColumn{}}}, 42, 7.25},
        {Level{2, {LevelColumn{{13}}}}, 0xFFFFFFFFFFull, 0}};
    const std::string text = levelgen::WriteLevelFile(levels);
    const LevelGroup group = ParseLevelGroup(text, "out.json");
    ASSERT_EQ(group.levels.size(), 2u);
    EXPECT_EQ(group.levels[0], levels[0].level);
    EXPECT_EQ(group.levels[1], levels[1].level);
    EXPECT_EQ(nlohmann::json::parse(text)["levels"][1]["seed"].get<std::uint64_t>(),
              0xFFFFFFFFFFull);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// The seed recorded with every shipped level rebuilds it exactly.
TEST(ShippedSeeds, RebuildEveryShippedLevel) {
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        const nlohmann::json notes = nlohmann::json::parse(file.text)["levels"];
        ASSERT_EQ(notes.size(), group.levels.size());
        for (size_t i = 0; i < group.levels.size(); ++i) {
            const Level& level = group.levels[i];
            const Level rebuilt = levelgen::DealLevel(notes[i]["seed"].get<std::uint64_t>(),
                                                      levelgen::ColourCount(level),
                                                      levelgen::EmptyHolderCount(level));
            EXPECT_EQ(rebuilt.map, level.map) << file.name << " levels[" << i << "]";
        }
    }
}

// Recorded scores rise through each file and from mode to mode; the recomputed score of a
// file's first and last level matches what the file records.
TEST(ShippedScores, RiseThroughEachFileAndFromModeToMode) {
    double previousMax = -1;
    for (const LevelText& file : ShippedLevelTexts()) {
        const nlohmann::json notes = nlohmann::json::parse(file.text)["levels"];
        ASSERT_FALSE(notes.empty());
        double previous = -1;
        for (const auto& level : notes) {
            EXPECT_GE(level["score"].get<double>(), previous) << file.name << " no " << level["no"];
            previous = level["score"].get<double>();
        }
        EXPECT_GT(notes.front()["score"].get<double>(), previousMax) << file.name;
        previousMax = previous;
    }
    const LevelGroup easy = ParseLevelGroup(ShippedLevelTexts()[0].text, "easy.json");
    const LevelGroup normal = ParseLevelGroup(ShippedLevelTexts()[1].text, "normal.json");
    const nlohmann::json easyNotes = nlohmann::json::parse(ShippedLevelTexts()[0].text)["levels"];
    const nlohmann::json normalNotes = nlohmann::json::parse(ShippedLevelTexts()[1].text)["levels"];
    for (size_t i : {size_t{0}, easy.levels.size() - 1})
        EXPECT_NEAR(levelgen::GradeLevel(easy.levels[i], 0).score,
                    easyNotes[i]["score"].get<double>(), 0.05);
    EXPECT_NEAR(levelgen::GradeLevel(normal.levels.back(), 0).score,
                normalNotes.back()["score"].get<double>(), 0.05);
}

}  // namespace
