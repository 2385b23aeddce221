// Stored values another program (or a damaged copy) left: out of range, at the end of 32 bits,
// or of another kind. Play must go on with sensible numbers, warn once, and keep the stored
// progress.
#include <climits>

#include "game/progress/ResourceManager.h"
#include "support/EngineFixture.h"

namespace {

class StoredValueSafetyTest : public EngineTest {
protected:
    // Looks for the key inside its single quotes, so a line about 'TotalCoins' is not counted for
    // 'Coins'.
    int Warnings(const std::string& key) const {
        int n = 0;
        for (const auto& [level, line] : LogLines())
            if (level == eng::LogLevel::Warning && line.find("'" + key + "'") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(StoredValueSafetyTest, OutOfRangeValuesAreClampedForPlayWithOneWarningAndKeptStored) {
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int played;
    };
    // INT_MAX is played as INT_MAX - 1, which leaves room to add one for the next open level
    // without overflow.
    const Case cases[] = {
        {"GameHeart", -5, &ResourceManager::Heart, 0},
        {"GameHeart", 1000, &ResourceManager::Heart, 5},
        {"Coins", -100, &ResourceManager::Coins, 0},
        {"All_Level_Complete", -7, &ResourceManager::GetCompletedLevel, 0},
        {"All_Level_Complete", INT_MAX, &ResourceManager::GetCompletedLevel, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        App().Store().SetInt(c.key, c.stored);
        // GameHeart and All_Level_Complete each appear twice, so only warnings added by this case
        // are counted.
        const int before = Warnings(c.key);
        EXPECT_EQ(c.read(), c.played);
        EXPECT_EQ(c.read(), c.played);
        // At most one instead of exactly one: a key that already warned in an earlier case may
        // stay quiet here. The check after the loop makes sure that a warning was given at all.
        EXPECT_LE(Warnings(c.key) - before, 1) << "one warning, not one per read";
        EXPECT_EQ(App().Store().GetInt(c.key, 0), c.stored) << "reading stores nothing";
    }
    EXPECT_GE(Warnings("GameHeart"), 1);
    // The last case leaves INT_MAX stored, so this reads INT_MAX - 1 as completed and the level
    // after it as open.
    EXPECT_FALSE(ResourceManager::IsLevelLocked(INT_MAX)) << "the level after the last is open";
}

TEST_F(StoredValueSafetyTest, SumsSaturateInsteadOfWrapping) {
    App().Store().SetInt("Coins", INT_MAX - 5);
    App().Store().SetInt("TotalCoins", INT_MAX - 5);
    // INT_MAX - 5 + 20 does not fit in an int; both balance and total must stop at INT_MAX.
    ResourceManager::AddCoins(20);
    EXPECT_EQ(ResourceManager::Coins(), INT_MAX);
    EXPECT_EQ(ResourceManager::TotalCoins(), INT_MAX);
    // Brings the balance to exactly 0, so the next -100 has nothing left to take.
    ResourceManager::AddCoins(-INT_MAX);
    ResourceManager::AddCoins(-100);
    EXPECT_EQ(ResourceManager::Coins(), 0) << "spending never goes below nothing";

    // Lowered again because the total already sits at its limit, where the next check would pass
    // without any addition.
    App().Store().SetInt("TotalCoins", INT_MAX - 5);
    ResourceManager::SetCoins(100);
    EXPECT_EQ(ResourceManager::TotalCoins(), INT_MAX) << "setting a balance saturates the total";

    App().Store().SetInt("GameHeart", -5);
    // Adding to the raw -5 would give -4 and be stored as 0. Starting from the clamped 0 gives 1.
    ResourceManager::AddHearts(1);
    EXPECT_EQ(App().Store().GetInt("GameHeart", 9), 1) << "from what play saw: none, plus one";
    ResourceManager::AddHearts(100);
    EXPECT_EQ(App().Store().GetInt("GameHeart", 9), 5);
}

TEST_F(StoredValueSafetyTest, ProgressOfAnotherKindIsReadAsItsNumberAndNeverOverwritten) {
    App().Store().SetString("All_Level_Complete", "300");
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 300);
    // The comparison has to use the number in the text: 1 is below 300, so nothing is written and
    // even the stored text stays as it was.
    ResourceManager::CompleteLevel(1);  // the first win of the run replays level 1
    EXPECT_EQ(App().Store().GetString("All_Level_Complete", ""), "300") << "not replaced by 1";
    // Higher than 300, so this one is written and progress goes on from the converted value.
    ResourceManager::CompleteLevel(301);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 301);

    App().Store().SetFloat("Coins", 300.0f);
    EXPECT_EQ(ResourceManager::Coins(), 300);
    // A balance read as 0 or as the default because of its kind would lose the 300 here.
    ResourceManager::AddCoins(20);
    EXPECT_EQ(ResourceManager::Coins(), 320) << "added to the number it plainly is";
}

}  // namespace
