/*
 * Pins the list of levels that a ResourceManager holds when it is built from no level texts at
 * all. The tests read that list through LevelList() and look at its order, at how many levels each
 * mode contributes, at the numbers and names of the entries, and at whether building it a second
 * time changes anything. Positions count from zero throughout, while an entry's No and ModeLevel
 * count from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/ResourceManager.h"

namespace {

using MyLevel = ResourceManager::MyLevel;

// The catalogue as a compact text: mode letter and mode level per position.
std::string Describe(const MyLevel& entry) {
    static const char kLetters[] = {'E', 'N', 'H', 'X'};
    return kLetters[entry.ModeID] + std::to_string(entry.ModeLevel);
}

std::vector<MyLevel> Catalogue() {
    return ResourceManager(std::vector<LevelText>{}).LevelList();
}

TEST(LevelCatalogue, FirstFiftyPositionsInterleaveTheModes) {
    const std::vector<std::vector<std::string>> rows = {
        {"E1", "E2", "N1", "E3", "E4", "H1", "E5", "E6", "N2", "X1"},
        {"E7", "E8", "N3", "E9", "E10", "H2", "E11", "E12", "N4", "X2"},
        {"E13", "E14", "N5", "X3", "X4", "E15", "E16", "H3", "E17", "E18"},
        {"N6", "X5", "E19", "E20", "N7", "E21", "E22", "H4", "E23", "E24"},
        {"N8", "X6", "E25", "E26", "N9", "E27", "X7", "X8", "E28", "H5"},
    };
    const std::vector<MyLevel> catalogue = Catalogue();
    ASSERT_GE(catalogue.size(), 50u);
    // Each row must hold ten entries for r * 10 + c to be the position: row 2, column 7 is
    // position 27, "H3".
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(Describe(catalogue[r * 10 + c]), rows[r][c]) << "position " << r * 10 + c;
}

TEST(LevelCatalogue, HoldsEachModesLevelsOnceInFileOrder) {
    const std::vector<MyLevel> catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 550u);
    std::vector<int> next(4, 1);
    std::vector<int> lastPosition(4, -1);
    for (size_t p = 0; p < catalogue.size(); ++p) {
        const MyLevel& entry = catalogue[p];
        ASSERT_GE(entry.ModeID, 0);
        ASSERT_LT(entry.ModeID, 4);
        EXPECT_EQ(entry.ModeLevel, next[entry.ModeID]++) << "position " << p;
        lastPosition[entry.ModeID] = static_cast<int>(p);
    }
    // Each count ends one past the mode's last level, so 100 stands for levels 1..99 and 254 for
    // 1..253; 3 * 99 + 253 gives the 550 entries.
    EXPECT_EQ(next, (std::vector<int>{100, 100, 100, 254}));
    EXPECT_EQ(lastPosition, (std::vector<int>{177, 341, 488, 549}));
}

TEST(LevelCatalogue, EntriesAreNamedAndNumberedByPosition) {
    const std::vector<MyLevel> catalogue = Catalogue();
    ASSERT_EQ(catalogue.size(), 550u);
    const char* suffixes[] = {"_Easy", "_Medium", "_Hard", "_Expert"};
    for (size_t p = 0; p < catalogue.size(); ++p) {
        EXPECT_EQ(catalogue[p].No, static_cast<int>(p) + 1);
        EXPECT_EQ(catalogue[p].Name, "Level_" + std::to_string(p) + suffixes[catalogue[p].ModeID]);
    }
    EXPECT_EQ(catalogue.front().Name, "Level_0_Easy");
    EXPECT_EQ(catalogue[2].Name, "Level_2_Medium");
    EXPECT_EQ(catalogue.back().Name, "Level_549_Expert");
}

TEST(LevelCatalogue, RunningTheGeneratorAgainGivesTheSameCatalogue) {
    ResourceManager store(std::vector<LevelText>{});
    const std::vector<MyLevel> first = store.LevelList();
    // A rebuild that appended without clearing would keep this entry and fail the comparison.
    store.AddLevel({"Level_stray", 999, 0, 1});
    store.LevelJason();
    EXPECT_EQ(store.LevelList(), first);
}

}  // namespace
