/*
 * Checks how a global level number is turned into a game mode and a position in that mode's file,
 * and when the files become readable. Level texts are built in memory so that each level names its
 * own origin, then handed to a ResourceManager. A lookup gives a real level only after the texts
 * are parsed, either by calling InitLevels or, for a component created with AfterFirstFrame, at
 * the start of the second frame. The last test covers plain iteration over groups, levels and
 * columns.
 */
#include "game/progress/ResourceManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game/rules/GameMode.h"
#include "game/rules/LevelFile.h"
#include "support/EngineFixture.h"

namespace {

// A level file whose level k (1-based) has `no` k and one column holding the mode's value,
// so a lookup result tells both which file and which position it came from.
std::string FileText(int mode, int count) {
    // FileText(3, 2) gives
    // {"levels":[{"no":1,"map":[{"values":[3]}]},{"no":2,"map":[{"values":[3]}]}]}.
    std::string text = R"({"levels":[)";
    for (int k = 1; k <= count; ++k) {
        // JSON allows no comma after the last element, so one goes before each level except the
        // first.
        if (k > 1) text += ',';
        text += R"({"no":)" + std::to_string(k) + R"(,"map":[{"values":[)" + std::to_string(mode) +
                "]}]}";
    }
    return text + "]}";
}

// Counts are indexed by the mode's number, and that same number becomes the ball value inside the
// file, so the two must stay in step.
std::vector<LevelText> TextsWithCounts(std::array<int, 4> counts) {
    std::vector<LevelText> texts;
    for (int m = 0; m < kGameModeCount; ++m)
        texts.push_back({std::string(LevelFileName(GameMode(m))), FileText(m, counts[m])});
    return texts;
}

// The store is a component (it cannot be copied), so the helper hands out its own copy.
std::unique_ptr<ResourceManager> StoreWithCounts(std::array<int, 4> counts) {
    std::vector<LevelText> texts = TextsWithCounts(counts);
    auto store = std::make_unique<ResourceManager>(std::move(texts));
    // Without this call each lookup would return the empty level.
    store->InitLevels();
    return store;
}

// `no` is the global number a player sees as one long run; `modeLevel` is the 1-based position
// expected within the file of `mode`.
struct Lookup {
    int no;
    GameMode mode;
    int modeLevel;
};

class CatalogueLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(CatalogueLookup, ServesTheModeAndPositionOfTheEntry) {
    // 99 + 99 + 99 + 253 makes 550 levels, enough to fill each catalogue entry.
    const auto store = StoreWithCounts({99, 99, 99, 253});
    const Lookup& c = GetParam();
    const Level level = store->GetLevel(c.no);
    EXPECT_EQ(store->GetLevelMode(c.no), c.mode);
    EXPECT_EQ(level.no, c.modeLevel);
    // Stops the test before the index below could reach past an empty map.
    ASSERT_EQ(level.map.size(), 1u);
    EXPECT_EQ(level.map[0].values, std::vector<int>{static_cast<int>(c.mode)});
}

// Entries repeat after 550: 550 falls on entry 0, the first Easy level, and 551 matches 1. 1100 +
// 23 is two full rounds plus 23, so it must give the same Expert level as 23.
INSTANTIATE_TEST_SUITE_P(
    GlobalNumbers, CatalogueLookup,
    ::testing::Values(Lookup{1, GameMode::Easy, 2}, Lookup{2, GameMode::Normal, 1},
                      Lookup{3, GameMode::Easy, 3}, Lookup{23, GameMode::Expert, 3},
                      Lookup{24, GameMode::Expert, 4}, Lookup{549, GameMode::Expert, 253},
                      Lookup{550, GameMode::Easy, 1}, Lookup{551, GameMode::Easy, 2},
                      Lookup{1100 + 23, GameMode::Expert, 3}));

TEST(ResourceManager, ShortEasyFileYieldsTheEmptyLevelOnlyAtItsMissingEntry) {
    const auto full = StoreWithCounts({99, 99, 99, 253});
    const auto shortEasy = StoreWithCounts({98, 99, 99, 253});
    // Entry 177 asks for the 99th Easy level, which a file of 98 lacks. The mode is still known,
    // since it comes from the catalogue and not from the files.
    EXPECT_EQ(shortEasy->GetLevel(177), Level{});
    EXPECT_EQ(shortEasy->GetLevelMode(177), GameMode::Easy);
    // The other entries must not move up to fill the gap, or one short file would renumber the
    // levels after it.
    for (int no = 0; no < ResourceManager::kCatalogueSize; ++no) {
        if (no == 177) continue;
        EXPECT_EQ(shortEasy->GetLevel(no), full->GetLevel(no)) << "global level " << no;
    }
}

TEST(ResourceManager, LookupsBeforeInitLevelsGiveTheEmptyLevel) {
    const ResourceManager store(std::vector<LevelText>{{"easy.json", FileText(0, 99)}});
    EXPECT_EQ(store.GetLevel(1), Level{});
    EXPECT_EQ(store.GetLevelMode(1), GameMode::Easy);
}

// The start of a run: the store wakes before the first frame and reads its files after it.
class LevelReadAfterFirstFrame : public EngineTest {
protected:
    ResourceManager& Wake(std::vector<LevelText> texts) {
        return *eng::GameObject::Create("ResourceManager")
                    ->AddComponent<ResourceManager>(std::move(texts),
                                                    ResourceManager::LevelRead::AfterFirstFrame);
    }
};

TEST_F(LevelReadAfterFirstFrame, TheFilesAreReadAtTheStartOfTheSecondFrame) {
    const ResourceManager& store = Wake(TextsWithCounts({99, 99, 99, 253}));
    Step();
    // Still the empty level after one whole frame, so the first frame does not wait for parsing.
    EXPECT_EQ(store.GetLevel(23), Level{});
    Step();
    EXPECT_EQ(store.GetLevel(23).no, 3);
    EXPECT_EQ(store.GetLevelMode(23), GameMode::Expert);
}

TEST_F(LevelReadAfterFirstFrame, AFileThatCannotBePlayedStopsTheSecondFrameWithItsOwnMessage) {
    std::vector<LevelText> texts = TextsWithCounts({99, 99, 99, 253});
    // Valid JSON, but text where a list of ball numbers belongs, so the failure comes from reading
    // the level and not from broken syntax.
    texts[2].text = R"({"levels":[{"no":1,"map":[{"values":"red"}]}]})";
    std::string expected;
    // Takes the expected message from the parser itself, so this test need not repeat its wording.
    try {
        ParseLevelGroup(texts[2].text, texts[2].name);
    } catch (const LevelFileError& e) {
        expected = e.what();
    }
    // If nothing was thrown, `expected` is empty and the search fails, which keeps two empty
    // strings from matching at the end. It also requires the message to name the file.
    ASSERT_NE(expected.find(texts[2].name), std::string::npos) << expected;
    Wake(std::move(texts));
    // Outside the try block on purpose: the first frame has to pass without an exception.
    Step();
    std::string got;
    try {
        Step();
    } catch (const LevelFileError& e) {
        got = e.what();
    }
    EXPECT_EQ(got, expected);
}

TEST(ResourceManager, LevelColumnsAndGroupsEnumerateTheirLists) {
    // Includes an empty column and a level without columns, which the nested loops must pass over
    // without adding anything.
    const LevelGroup group{{Level{1, {LevelColumn{{3, 1}}, LevelColumn{}}}, Level{2, {}}}};
    std::vector<int> numbers, balls;
    for (const Level& level : group) {
        numbers.push_back(level.no);
        for (const LevelColumn& column : level.map)
            for (int id : column) balls.push_back(id);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(balls, (std::vector<int>{3, 1}));
    int visited = 0;
    // The + 1 makes a ball with id 0 count as well, so the sum stays 0 only if the loop body never
    // runs.
    for (int id : LevelColumn{}) visited += id + 1;
    EXPECT_EQ(visited, 0);
}

}  // namespace
