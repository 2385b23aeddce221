// Changes made only when a stored value allows them ("take 100 coins only if 100 are there"),
// checked under the write lock that makes them, also while the file refuses writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/SettingsStore.h"
#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

eng::StoreOp Add(const std::string& key, int amount) {
    eng::StoreOp op;
    op.kind = eng::StoreOp::Kind::Add;
    op.key = key;
    op.amount = amount;
    op.lo = 0;
    return op;
}

eng::StoreOp Set(const std::string& key, int value) {
    eng::StoreOp op;
    op.key = key;
    op.value.v = std::int64_t{value};
    return op;
}

eng::StoreOp If(eng::StoreOp op, const std::string& key, int lo, int hi, bool required) {
    op.onlyIf = eng::StoreCondition{key, lo, hi, 0, required};
    return op;
}

// Take `price` coins only if they are there, and unlock `item` with them.
eng::StoreTransaction Purchase(int price, const std::string& item) {
    return {If(Add("Coins", -price), "Coins", price, INT32_MAX, true), Set(item, 1)};
}

class SettingsStoreConditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("cond");
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(SettingsStoreConditionTest, ATransactionIsMadeWholeOrNotAtAllByItsConditions) {
    struct Case {
        const char* what;
        int coins;
        eng::StoreTransaction t;
        bool made;
        int coinsAfter, itemAfter, bonusAfter;
    } cases[] = {
        {"coins enough", 150, Purchase(100, "Item"), true, 50, 1, 0},
        {"exactly the price", 100, Purchase(100, "Item"), true, 0, 1, 0},
        {"one coin short: nothing taken, nothing unlocked", 99, Purchase(100, "Item"), false, 99, 0,
         0},
        {"an optional condition that fails leaves only its own change out",
         10,
         {Add("Coins", 5), If(Set("Bonus", 1), "Coins", 100, INT32_MAX, false), Set("Item", 1)},
         true,
         15,
         1,
         0},
        {"an optional condition that holds",
         100,
         {Add("Coins", 5), If(Set("Bonus", 1), "Coins", 100, INT32_MAX, false)},
         true,
         105,
         0,
         1},
        {"conditions read the values before the transaction, not after its first change",
         100,
         {Add("Coins", -100), If(Set("Bonus", 1), "Coins", 100, INT32_MAX, true)},
         true,
         0,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SettingsStore s(file);
        s.DeleteAll();
        s.SetInt("Coins", c.coins);
        EXPECT_EQ(s.ChangeIf(c.t), c.made);
        EXPECT_EQ(s.GetInt("Coins", -1), c.coinsAfter);
        EXPECT_EQ(s.GetInt("Item", 0), c.itemAfter);
        EXPECT_EQ(s.GetInt("Bonus", 0), c.bonusAfter);
        // And so it is in the file, read by another connection.
        eng::SettingsStore other(file);
        EXPECT_EQ(other.GetInt("Coins", -1), c.coinsAfter);
        EXPECT_EQ(other.GetInt("Item", 0), c.itemAfter);
        EXPECT_EQ(other.GetInt("Bonus", 0), c.bonusAfter);
    }
}

// While the disk is full, purchases are decided on what the run sees (its kept writes
// included), and written through later with their conditions checked again.
TEST_F(SettingsStoreConditionTest, PurchasesKeptWhileTheDiskIsFullAreCheckedAgainWhenWritten) {
    eng::SettingsStore s(file);
    s.SetInt("Coins", 150);
    s.InjectWriteFailure(SQLITE_FULL);
    EXPECT_TRUE(s.ChangeIf(Purchase(100, "A")));
    EXPECT_FALSE(s.ChangeIf(Purchase(100, "B"))) << "the kept purchase spent the coins";
    EXPECT_EQ(s.GetInt("Coins", -1), 50);
    EXPECT_EQ(s.GetInt("A", 0), 1);
    EXPECT_EQ(s.GetInt("B", 0), 0);
    EXPECT_EQ(s.Count(), 2u) << "the refused purchase adds no key";

    // Meanwhile another instance spends the coins; the kept purchase can no longer be paid
    // and is left out whole when the file takes writes again.
    {
        eng::SettingsStore other(file);
        ASSERT_TRUE(other.ChangeIf(Purchase(100, "C")));
    }
    s.InjectWriteFailure(0);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(s.GetInt("Coins", -1), 50);
    EXPECT_EQ(s.GetInt("A", 0), 0);
    EXPECT_EQ(s.GetInt("C", 0), 1);
    eng::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("Coins", -1), 50);
    EXPECT_EQ(again.GetInt("A", 0), 0);
}

}  // namespace
