#include "tools/levelgen/Generator.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Verifier.h"

namespace {

using levelgen::Candidate;
using levelgen::ShippedLevel;

// Small settings so that a whole generation runs in a test: two blocks of 3-4 and 5-7
// colours, four modes of six levels each, played in turn.
levelgen::GeneratorSettings SmallSettings() {
    levelgen::GeneratorSettings s;
    s.blocks = {{0x100, {3, 4}, {2, 2}, 60}, {0x1100, {5, 7}, {2, 2}, 60}};
    s.modes = {{{GameMode::Easy, {{1, 99}, {3, 4}, {2, 2}, 6}},
                {GameMode::Normal, {{1, 99}, {3, 5}, {2, 2}, 6}},
                {GameMode::Hard, {{1, 99}, {4, 6}, {2, 2}, 6}},
                {GameMode::Expert, {{1, 99}, {4, 7}, {2, 2}, 6}}}};
    s.curve = {.stage = {{0, 8.0}, {23, 20.0}}, .modeStep = 0.05, .modeLift = 1.0};
    return s;
}

std::vector<GameMode> SmallOrder() {
    std::vector<GameMode> order;
    // Six rounds over the modes give 24 positions, six per mode. That has to agree with the six
    // levels each mode asks for and with the curve in SmallSettings, whose last point is position
    // 23.
    for (int round = 0; round < 6; ++round)
        for (int m = 0; m < kGameModeCount; ++m) order.push_back(static_cast<GameMode>(m));
    return order;
}

// Each mode's scores in the order players meet them, position 0 last: the k-th position of
// mode m plays entry k of m's file.
void ExpectEachModeRisesInPlay(const std::vector<GameMode>& order,
                               const std::array<std::vector<double>, kGameModeCount>& scores) {
    const std::vector<double> curve =
        levelgen::InPlayOrder(levelgen::AlongCatalogue(order, scores));
    const std::vector<GameMode> modes = levelgen::InPlayOrder(order);
    std::array<double, kGameModeCount> previous;
    previous.fill(-1);
    for (size_t i = 0; i < curve.size(); ++i) {
        const auto m = static_cast<size_t>(modes[i]);
        EXPECT_GE(curve[i], previous[m]) << "level " << i + 1 << " of mode " << m;
        previous[m] = curve[i];
    }
}

TEST(Generator, EveryLevelMayShipOnceRebuildsFromItsSeedAndRisesInPlay) {
    const levelgen::GeneratorSettings settings = SmallSettings();
    const auto files =
        levelgen::GenerateLevels(settings, SmallOrder(), 4, [](const std::string&) {});
    std::set<std::string> keys;
    for (int m = 0; m < kGameModeCount; ++m) {
        const auto& file = files[m];
        ASSERT_EQ(file.size(), 6u);
        const auto [fewest, most] = settings.modes[m].ranges._targetGroupRange;
        for (size_t i = 0; i < file.size(); ++i) {
            EXPECT_EQ(file[i].level.no, static_cast<int>(i) + 1);
            EXPECT_TRUE(levelgen::LevelProblems(file[i].level).empty());
            EXPECT_TRUE(keys.insert(levelgen::CanonicalKey(file[i].level)).second);
            const int colours = levelgen::ColourCount(file[i].level);
            EXPECT_TRUE(colours >= fewest && colours <= most) << colours << " colours";
            EXPECT_EQ(levelgen::DealLevel(file[i].seed, colours,
                                          levelgen::EmptyHolderCount(file[i].level))
                          .map,
                      file[i].level.map);
            EXPECT_NEAR(difficulty::GradeLevel(file[i].level, 0).score, file[i].score, 0.05);
        }
    }
    std::array<std::vector<double>, kGameModeCount> scores;
    for (int m = 0; m < kGameModeCount; ++m)
        for (const ShippedLevel& l : files[m]) scores[m].push_back(l.score);
    ExpectEachModeRisesInPlay(SmallOrder(), scores);
}

TEST(Generator, GradingDoesNotDependOnTheThreadCount) {
    const levelgen::SeedBlock block = SmallSettings().blocks[1];
    const auto one = levelgen::GradeCandidates(block, 1);
    const auto many = levelgen::GradeCandidates(block, 5);
    ASSERT_EQ(one.size(), many.size());
    // Results are compared index by index and scores with exact equality, so threads may change
    // neither the order of the candidates nor the last bit of a score.
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].level, many[i].level);
        EXPECT_EQ(one[i].grade.score, many[i].grade.score);
    }
}

TEST(Generator, StopsWhenAModeRunsOutOfDeals) {
    auto settings = SmallSettings();
    // Two blocks of three give at most six deals for 24 positions, and a deal ships only once, so
    // the choice must run dry whatever the deals score.
    for (auto& block : settings.blocks) block.count = 3;
    EXPECT_THROW(levelgen::GenerateLevels(settings, SmallOrder(), 2, [](const std::string&) {}),
                 std::runtime_error);
}

// Choosing from deals graded by hand: Easy and Normal, two levels each, played E N E N. The
// targets are Easy 13 and 12 (position 0 is played last, at the end of the curve, and
// position 2), Normal 13 and 15 (positions 1 and 3).
struct ChoiceFixture {
    levelgen::GeneratorSettings settings;
    std::vector<GameMode> order{GameMode::Easy, GameMode::Normal, GameMode::Easy, GameMode::Normal};

    ChoiceFixture() {
        // The last number of each entry must equal how often `order` plays that mode. Hard and
        // Expert ask for none, so their files stay empty.
        settings.modes = {{{GameMode::Easy, {{1, 99}, {3, 5}, {2, 2}, 2}},
                           {GameMode::Normal, {{1, 99}, {3, 9}, {2, 2}, 2}},
                           {GameMode::Hard, {{1, 99}, {3, 9}, {2, 2}, 0}},
                           {GameMode::Expert, {{1, 99}, {3, 9}, {2, 2}, 0}}}};
        // The stage value climbs by 1 per position, from 10 at position 0 to 13 at position 3, and
        // Normal adds a lift of 2. Position 1 is thus 11 + 2 = 13 and position 3 is 13 + 2 = 15,
        // while Easy at position 2 is plainly 12.
        settings.curve = {.stage = {{0, 10.0}, {3, 13.0}}, .modeStep = 0, .modeLift = 2.0};
    }

    // Deals a real board but sets the grade by hand, so the score says nothing about how hard the
    // board is and a test can place it at any distance from a target.
    static Candidate Graded(std::uint64_t seed, int colours, double score) {
        Candidate c;
        c.seed = seed;
        c.level = levelgen::DealLevel(seed, colours, 2);
        c.grade.score = score;
        c.grade.measures.shortest = 10;
        c.usable = true;
        return c;
    }

    // The board of `c` with its colours renamed one for one and its holders reversed.
    static Candidate Repainted(const Candidate& c, std::uint64_t seed, double score) {
        Candidate copy = c;
        copy.seed = seed;
        copy.grade.score = score;
        // Adding 1 modulo the colour count is one to one as long as the ids run from 0 to colours
        // - 1: with three colours 0, 1, 2 become 1, 2, 0.
        const int colours = levelgen::ColourCount(c.level);
        for (LevelColumn& column : copy.level.map)
            for (int& id : column.values) id = (id + 1) % colours;
        std::reverse(copy.level.map.begin(), copy.level.map.end());
        return copy;
    }
};

TEST(ChooseLevels, EachPositionTakesTheNearestDealItsModeAcceptsAndACopyNeverShips) {
    ChoiceFixture f;
    const Candidate c3 = ChoiceFixture::Graded(3, 3, 13.1);
    const std::vector<std::vector<Candidate>> graded = {
        {ChoiceFixture::Graded(1, 3, 10.2), ChoiceFixture::Graded(2, 4, 12.4), c3,
         ChoiceFixture::Graded(4, 6, 15.3),
         ChoiceFixture::Graded(5, 6,
                               10.0)},  // nearest to Easy's 10, but Easy takes at most 5 colours
        {ChoiceFixture::Repainted(c3, 6, 15.0),  // nearest to Normal's 15, but a copy of seed 3
         ChoiceFixture::Graded(7, 4, 16.0)}};
    const auto files = levelgen::ChooseLevels(f.settings, f.order, graded);
    const auto seeds = [](const std::vector<ShippedLevel>& file) {
        std::vector<std::uint64_t> out;
        for (const ShippedLevel& l : file) out.push_back(l.seed);
        return out;
    };
    // Easy's first entry plays position 0, last: its heavier deal comes first in its file.
    EXPECT_EQ(seeds(files[0]), (std::vector<std::uint64_t>{3, 1}));
    EXPECT_EQ(seeds(files[1]), (std::vector<std::uint64_t>{2, 4}));
    EXPECT_TRUE(files[2].empty() && files[3].empty());
    EXPECT_EQ(files[1][1].level.no, 2);
    EXPECT_EQ(files[1][1].score, 15.3);
}

TEST(ChooseLevels, NamesTheFileAndPositionThatRanOutAndACatalogueThatDoesNotFit) {
    ChoiceFixture f;
    const std::vector<std::vector<Candidate>> graded = {{ChoiceFixture::Graded(3, 3, 13.1),
                                                         ChoiceFixture::Graded(4, 6, 15.3),
                                                         ChoiceFixture::Graded(5, 6, 10.0)}};
    try {
        levelgen::ChooseLevels(f.settings, f.order, graded);
        ADD_FAILURE() << "no error for an Easy level without a deal";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "easy.json: no deal left for catalogue position 2; grade more deals");
    }
    f.order.push_back(GameMode::Easy);
    try {
        levelgen::ChooseLevels(f.settings, f.order, graded);
        ADD_FAILURE() << "no error for a catalogue of three Easy levels";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "easy.json: the catalogue plays 3 of its levels, the settings ask for 2");
    }
}

TEST(LevelWriter, WrittenFilesReadBackOneLevelPerLine) {
    // These boards only need to survive the round trip, not to be playable. They cover an empty
    // holder, a two-digit colour and a seed too wide for 32 bits.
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
    // The count is exact, so a level whose holders spread over several lines would fail here.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

// The seed recorded with every shipped level rebuilds it exactly.
TEST(ShippedSeeds, RebuildEveryShippedLevel) {
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        const nlohmann::json notes = nlohmann::json::parse(file.text)["levels"];
        // Guards the indexing below, which takes the seed of level i from entry i of the raw JSON.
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

// Recorded scores rise through each mode in the order players meet its levels (position 0,
// level 550, last: its file's first entry is the mode's heaviest); the score recomputed for
// each file's first and last level matches what the file records. How the modes lie against
// each other is the curve's test.
TEST(ShippedScores, RiseThroughEachModeInPlayAndAreTheSolversOwn) {
    std::array<std::vector<double>, kGameModeCount> scores;
    int m = 0;
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        const nlohmann::json notes = nlohmann::json::parse(file.text)["levels"];
        ASSERT_FALSE(notes.empty());
        for (const auto& level : notes) scores[m].push_back(level["score"].get<double>());
        ++m;
        for (size_t i : {size_t{0}, group.levels.size() - 1})
            EXPECT_NEAR(difficulty::GradeLevel(group.levels[i], 0).score,
                        notes[i]["score"].get<double>(), 0.05)
                << file.name << " levels[" << i << "]";
    }
    ExpectEachModeRisesInPlay(levelgen::CatalogueOrder(), scores);
}

}  // namespace
