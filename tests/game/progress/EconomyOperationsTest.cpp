// The economy's operations: purchases that take coins only when they are there and store what
// they buy with the payment, rewards, and a win paid in the transaction that records it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/Economy.h"
#include "game/progress/ResourceManager.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

class EconomyOperationsTest : public EngineTest {};

TEST_F(EconomyOperationsTest, APurchaseTakesThePriceAndStoresWhatItBuysOrDoesNothing) {
    struct Case {
        const char* what;
        int coins;  // stored before
        int price;
        bool bought;
        int coinsAfter;
    } cases[] = {
        {"more than the price", 250, 100, true, 150},
        {"exactly the price", 100, 100, true, 0},
        {"one short", 99, 100, false, 99},
        {"nothing stored, the default five", -1, 100, false, 5},
        {"a free offer with a balance stored below nothing", -7, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so each begins by emptying it: the unlock bought in the first
        // row would otherwise still be there when a refused row expects 0.
        App().Store().DeleteAll();
        // A row's -1 leaves the key out altogether, so the purchase meets the default balance of
        // five rather than a stored minus one.
        if (c.coins != -1) App().Store().SetInt("Coins", c.coins);
        std::vector<int> told;
        // Subscribed once the balance is in place, so the list holds just what the purchase
        // announces.
        auto token = ResourceManager::CoinsChanged().Subscribe([&](int v) { told.push_back(v); });
        EXPECT_EQ(Economy::Buy(c.price, Economy::Delivery::Unlock("bg3")), c.bought);
        // The handler writes into this row's list, so it has to be gone before the list goes out
        // of scope.
        ResourceManager::CoinsChanged().Unsubscribe(token);
        // A balance below nothing counts as zero: with -7 stored the free offer still goes through
        // and leaves 0.
        EXPECT_EQ(ResourceManager::Coins(), c.coinsAfter);
        EXPECT_EQ(App().Store().GetInt("Unlocked_bg3", 0), c.bought ? 1 : 0);
        // The starting balance goes straight into the store, past the code that counts earnings,
        // so the total keeps its default of 5 even with 250 coins stored.
        EXPECT_EQ(ResourceManager::TotalCoins(), 5) << "spending earns nothing";
        // A purchase at price 0 matches neither branch, so the test leaves open whether it
        // announces a balance.
        if (c.bought && c.price > 0) {
            EXPECT_EQ(told, std::vector<int>{c.coinsAfter});
        } else if (!c.bought) {
            EXPECT_TRUE(told.empty()) << "a refused purchase changes no balance";
        }
    }
}

TEST_F(EconomyOperationsTest, DeliveriesOfTheOffers) {
    App().Store().SetInt("Coins", 300);
    App().Store().SetInt("GameHeart", 4);
    App().Store().SetInt("GameUndo", 0);
    // Four hearts and two more would make six; the delivery stops at five.
    EXPECT_TRUE(Economy::Buy(Economy::kHeartPrice, Economy::Delivery::Hearts(2)));
    EXPECT_EQ(ResourceManager::Heart(), 5) << "kept within the most a player holds";
    EXPECT_TRUE(Economy::Buy(Economy::kBoosterPrice, Economy::Delivery::UndoCharges(2)));
    EXPECT_EQ(ResourceManager::Undo(), 2);
    EXPECT_EQ(ResourceManager::Coins(), 100);
    // Watched videos deliver without payment; coins so earned count as earned.
    Economy::Deliver(Economy::Delivery::Coins(Economy::kShortfallCoins));
    Economy::Pay(40);
    EXPECT_EQ(ResourceManager::Coins(), 190);
    // The 300 coins written straight to the store and the 200 spent leave this total alone: 5 at
    // the start, 50 delivered and 40 paid make 95.
    EXPECT_EQ(ResourceManager::TotalCoins(), 5 + 50 + 40);
}

// The chapter's 100 coins depend on the progress before the win: level 20 pays them with 19 or 20
// levels completed, but not with 23. Progress moves only upwards, and winning level INT_MAX leaves
// it at INT_MAX - 1, so one past the highest completed level still fits an int.
TEST_F(EconomyOperationsTest, AWinStoresItsProgressStarsAndCoinsTogether) {
    struct Case {
        const char* what;
        int completedBefore, level;
        int chapterPaid;
        int completedAfter;
    } cases[] = {
        {"first level", 0, 1, 0, 1},
        {"the chapter's last level", 19, 20, 100, 20},
        {"the chapter's last level again, nothing later done", 20, 20, 100, 20},
        {"the chapter's last level once a later one is done", 23, 20, 0, 23},
        {"a chapter's last level won out of order", 5, 40, 100, 40},
        {"past a chapter's end", 20, 21, 0, 21},
        {"the last level that has a number", INT_MAX - 1, INT_MAX, 0, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().Store().DeleteAll();
        App().Store().SetInt("All_Level_Complete", c.completedBefore);
        const Economy::WinPay paid = Economy::Win(c.level, 2);
        EXPECT_EQ(paid.level, Economy::kLevelReward);
        EXPECT_EQ(paid.chapter, c.chapterPaid);
        EXPECT_EQ(ResourceManager::Coins(), 5 + paid.Total()) << "what is shown is what is stored";
        EXPECT_EQ(ResourceManager::TotalCoins(), 5 + paid.Total());
        EXPECT_EQ(ResourceManager::GetCompletedLevel(), c.completedAfter);
        EXPECT_EQ(ResourceManager::LevelStars(c.level), 2);
    }
}

// Two copies of the game buying at the same moment, with coins for one purchase: one gets its
// item, the other is told the coins are short, and the balance never goes below nothing.
TEST(EconomyAcrossProcessesTest, TwoProcessesBuyingAtOnceWithCoinsForOneEndWithOneItem) {
    const fs::path dir = FreshTestFolder("buy");
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    // Which buyer comes first is up to the scheduler, so the race is run many times over.
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            // This store is closed at the end of the block, before the forks, so that no child
            // inherits an open one.
            eng::SettingsStore s(file);
            s.DeleteAll();
            s.SetInt("Coins", Economy::kBoosterPrice);
        }
        // The pipe is the starting gate. A read on it returns once every write end is closed, so
        // each child closes its own copy first, and the parent holds its copy until both children
        // exist.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (const char* item : {"A", "B"}) {
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                eng::Log::SetConsole(false);
                ::close(go[1]);
                eng::SettingsStore s(file);
                // Buy is given no store, so the child makes its own the current one before buying.
                eng::SettingsStore::SetCurrent(&s);
                char byte;
                // Both wait for the same moment: the parent closing the pipe.
                (void)!::read(go[0], &byte, 1);
                const bool bought =
                    Economy::Buy(Economy::kBoosterPrice, Economy::Delivery::Unlock(item));
                // The child leaves through _exit, which runs no destructors, so the purchase has
                // to be flushed here. A failed flush exits with 3 whatever Buy answered.
                const bool saved = s.Flush(2000);
                eng::SettingsStore::SetCurrent(nullptr);
                ::_exit(!saved ? 3 : bought ? 0 : 1);
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        int bought = 0;
        // Both children are waited for before the file is opened again. Exit code 0 means bought
        // and 1 means refused; a child ended by a signal fails the first check.
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 3) << "a buyer could not save";
            if (WEXITSTATUS(status) == 0) ++bought;
        }
        eng::SettingsStore s(file);
        // The buyers ask for different items so that a double sale shows as 2; with one shared key
        // it would still read 1.
        const int items = s.GetInt("Unlocked_A", 0) + s.GetInt("Unlocked_B", 0);
        EXPECT_EQ(items, 1);
        EXPECT_EQ(bought, 1) << "each buyer's answer is the file's";
        EXPECT_EQ(s.GetInt("Coins", -1), 0);
    }
    fs::remove_all(dir);
}

}  // namespace
