// Every level the game ships is re-proved here, so that no one can ever ship an impossible
// level: the files read cleanly, and every level is a fair deal the solver can win without
// the extra holder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/progress/ResourceManager.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "game/rules/MoveRule.h"
#include "game/rules/Solver.h"

namespace {

// Sorting the columns gives two deals that differ only in the order of their holders the same key:
// {2}, {0, 1} and {0, 1}, {2} both become "0,1,|2,|". The order of balls within a holder and the
// colour ids still count. The comma keeps 1, 3 apart from 13, and the bar makes empty holders part
// of the key.
std::string HolderOrderFree(const Level& level) {
    std::vector<std::vector<int>> columns;
    for (const LevelColumn& c : level.map) columns.push_back(c.values);
    std::sort(columns.begin(), columns.end());
    std::string key;
    for (const auto& c : columns) {
        for (int id : c) key += std::to_string(id) + ',';
        key += '|';
    }
    return key;
}

TEST(ShippedLevels, EveryLevelIsAFairSolvableDealSeenOnce) {
    // Declared outside the file loop, so a repeat is found across files as well as within one.
    std::map<std::string, std::string> seen;
    for (const LevelText& file : ShippedLevelTexts()) {
        ASSERT_FALSE(file.text.empty()) << file.name << " was not built in";
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        for (size_t i = 0; i < group.levels.size(); ++i) {
            const Level& level = group.levels[i];
            const std::string where = file.name + " levels[" + std::to_string(i) + "]";
            std::map<int, int> balls;
            for (const LevelColumn& column : level.map) {
                EXPECT_LE(column.values.size(), 4u) << where;
                for (int id : column) ++balls[id];
                // The size is tested first because values[0] must not be read on an empty column.
                const bool completed =
                    column.values.size() == 4 &&
                    std::count(column.begin(), column.end(), column.values[0]) == 4;
                EXPECT_FALSE(completed) << where << " starts with a completed holder";
            }
            for (const auto& [id, n] : balls) {
                EXPECT_TRUE(id >= 0 && id < kBallLookCount) << where << " group id " << id;
                EXPECT_EQ(n, 4) << where << " colour " << id;
            }
            EXPECT_FALSE(solver::IsSorted(level.map)) << where << " starts sorted";
            const solver::SolveResult proof = solver::Solve(level, 4, {.weight = 3.0});
            ASSERT_TRUE(proof.solvable()) << where << " is not proven solvable";
            // The solver's answer is not enough by itself: its moves are played again under the
            // move rule and must end in a sorted board.
            EXPECT_TRUE(solver::ReplayWins(level, proof.moves, 4)) << where;
            // emplace leaves an existing entry alone, so on a repeat it->second still names the
            // level that had this deal first.
            const auto [it, added] = seen.emplace(HolderOrderFree(level), where);
            EXPECT_TRUE(added) << where << " repeats " << it->second;
        }
    }
}

TEST(ShippedLevels, FillEveryCatalogueEntry) {
    ResourceManager store;
    store.InitLevels();
    // The parser accepts a level whose map is empty, so a filled map is asked for here, at each
    // number from 0 to kCatalogueSize - 1.
    for (int no = 0; no < ResourceManager::kCatalogueSize; ++no)
        EXPECT_FALSE(store.GetLevel(no).map.empty()) << "global level " << no;
}

}  // namespace
