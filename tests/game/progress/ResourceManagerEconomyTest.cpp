/*
 * Checks the rules that stored progress keeps: hearts stay between zero and five, the earned total
 * and the completed level never fall, and a level keeps its best stars. Tests change values
 * through ResourceManager or Economy, or write a key straight into the store to set up a state,
 * then read the result back. Those that watch an event collect it in a local variable and
 * unsubscribe before that variable goes away. The restart test runs with a data folder, so that
 * the second boot finds what the first one stored.
 */
#include "game/progress/Economy.h"
#include "game/progress/ResourceManager.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"

namespace {

class EconomyTest : public EngineTest {};

TEST_F(EconomyTest, HeartsStayWithinZeroAndFive) {
    struct Case {
        int start, write, stored;
    };
    // Every write is announced with what was stored, unchanged values included.
    std::vector<int> raised;
    auto token = ResourceManager::HeartsChanged().Subscribe([&](int v) { raised.push_back(v); });
    for (Case c :
         {Case{5, 7, 5}, Case{5, -1, 0}, Case{4, 4 + 2, 5}, Case{0, 0 + 1, 1}, Case{3, 3 - 1, 2}}) {
        // Writing to the store directly raises no event, which is why five cases end with exactly
        // five announcements.
        App().Store().SetInt("GameHeart", c.start);
        ResourceManager::SetHeart(c.write);
        // The fallback of -9 is a value no case stores, so a missing key cannot pass for a result.
        EXPECT_EQ(App().Store().GetInt("GameHeart", -9), c.stored) << c.start << " -> " << c.write;
        EXPECT_EQ(ResourceManager::Heart(), c.stored);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // announced.
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), c.stored);
    }
    EXPECT_EQ(raised.size(), 5u);
    ResourceManager::HeartsChanged().Unsubscribe(token);
}

TEST_F(EconomyTest, TotalCoinsGrowOnlyByIncreasesAndTheEventAlwaysFires) {
    std::vector<int> raised;
    auto token = ResourceManager::CoinsChanged().Subscribe([&](int v) { raised.push_back(v); });
    ResourceManager::SetCoins(25);  // 5 -> 25
    EXPECT_EQ(ResourceManager::TotalCoins(), 25);
    ResourceManager::SetCoins(0);  // a spend
    EXPECT_EQ(ResourceManager::TotalCoins(), 25);
    ResourceManager::SetCoins(0);  // unchanged
    EXPECT_EQ(ResourceManager::TotalCoins(), 25);
    ResourceManager::SetCoins(100);
    // The total grows by the difference, not by the new balance alone: 5 to 25 added 20 to the
    // starting 5, the drop to 0 took nothing away, and 0 to 100 adds 100.
    EXPECT_EQ(ResourceManager::TotalCoins(), 125);
    EXPECT_EQ(ResourceManager::Coins(), 100);
    EXPECT_EQ(raised, (std::vector<int>{25, 0, 0, 100}));
    ResourceManager::CoinsChanged().Unsubscribe(token);
}

TEST_F(EconomyTest, CompletedLevelNeverGoesDown) {
    ResourceManager::CompleteLevel(7);
    // An earlier level finished after a later one must not pull the progress back, or levels
    // already open would lock again.
    ResourceManager::CompleteLevel(3);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7);
    ResourceManager::CompleteLevel(7);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7);
    ResourceManager::CompleteLevel(8);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 8);
}

TEST_F(EconomyTest, LevelsUpToOnePastTheHighestCompletedAreOpen) {
    // With nothing completed the highest is 0, so level 1 is open and level 2 is not; after level
    // 5 the border lies between 6 and 7.
    EXPECT_FALSE(ResourceManager::IsLevelLocked(1));
    EXPECT_TRUE(ResourceManager::IsLevelLocked(2));
    ResourceManager::CompleteLevel(5);
    EXPECT_FALSE(ResourceManager::IsLevelLocked(6));
    EXPECT_TRUE(ResourceManager::IsLevelLocked(7));
}

TEST_F(EconomyTest, ChangeBGRaisedAlsoForAnUnchangedValue) {
    int raised = 0;
    auto token = ResourceManager::ChangeBG().Subscribe([&] { ++raised; });
    // Zero is already the default here, and the write still counts as one of the three events.
    ResourceManager::SetBG(0);
    ResourceManager::SetBG(2);
    ResourceManager::SetBG(2);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(ResourceManager::BG(), 2);
    ResourceManager::ChangeBG().Unsubscribe(token);
}

TEST_F(EconomyTest, NewInstallationDefaults) {
    EXPECT_EQ(ResourceManager::Coins(), 5);
    EXPECT_EQ(ResourceManager::TotalCoins(), 5);
    EXPECT_EQ(ResourceManager::Heart(), 5);
    EXPECT_EQ(ResourceManager::Undo(), 2);
    EXPECT_EQ(ResourceManager::BG(), 0);
    EXPECT_EQ(ResourceManager::Container(), 0);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 0);
    // Had a getter stored its default, the store would no longer be empty after the reads above.
    EXPECT_EQ(App().Store().Count(), 0u) << "reading defaults writes nothing";
}

TEST_F(EconomyTest, PlayClockFollowsTheLocalClockAndResets) {
    // No level texts are needed, as only the clock is used. Time counts from construction: 90500
    // ms later it reads 90.5 seconds, and a reset makes the current moment the new start.
    ResourceManager rm(std::vector<LevelText>{});
    eng::WallClock::Advance(std::chrono::milliseconds(90500));
    EXPECT_DOUBLE_EQ(rm.GameplayTime(), 90.5);
    rm.OnGameplayTimeReset();
    EXPECT_DOUBLE_EQ(rm.GameplayTime(), 0.0);
}

// Values written in one run are there in the next.
using EconomyPersistenceTest = WithDataFolder<EngineTest>;

TEST_F(EconomyPersistenceTest, ValuesSurviveARestart) {
    ResourceManager::SetCoins(42);
    ResourceManager::SetHeart(3);
    ResourceManager::CompleteLevel(12);
    ResourceManager::SetContainer(2);
    TearDownApp();
    BootApp();
    EXPECT_EQ(ResourceManager::Coins(), 42);
    // The total is a stored value of its own: going from 5 to 42 earned 37, and 5 + 37 is what the
    // next run must read.
    EXPECT_EQ(ResourceManager::TotalCoins(), 42);
    EXPECT_EQ(ResourceManager::Heart(), 3);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 12);
    EXPECT_EQ(ResourceManager::Container(), 2);
}

}  // namespace

namespace {

TEST_F(EconomyTest, TheInstanceLoadsTheShippedLevelsAndSurvivesSceneLoads) {
    // The scene builds nothing, so an instance found after loading it can only be the one created
    // below.
    eng::SceneManager::Register("Empty", [] {});
    auto* rm = eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    ASSERT_EQ(ResourceManager::Instance(), rm);
    EXPECT_FALSE(rm->GetLevel(1).map.empty()) << "OnInit reads the level files";
    eng::SceneManager::LoadSceneNow("Empty");
    EXPECT_EQ(ResourceManager::Instance(), rm);
}

}  // namespace

namespace {

TEST_F(EconomyTest, ALevelKeepsItsBestStarsAndASkipNeverLooksLikeAWin) {
    EXPECT_EQ(ResourceManager::LevelStars(7), kStarsNone);
    // A skip leaves its own mark instead of a star count, and that mark gives way to any win,
    // while a skip after a win changes nothing.
    ResourceManager::RecordSkip(7);
    EXPECT_EQ(ResourceManager::LevelStars(7), kStarsSkipped);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7) << "a skip moves the progress on";

    Economy::Win(7, 2);
    EXPECT_EQ(ResourceManager::LevelStars(7), 2) << "won after the skip";
    Economy::Win(7, 1);
    EXPECT_EQ(ResourceManager::LevelStars(7), 2) << "a worse win keeps the best";
    ResourceManager::RecordSkip(7);
    EXPECT_EQ(ResourceManager::LevelStars(7), 2) << "a later skip keeps the win";
    Economy::Win(7, 3);
    // Stars are kept under one key per level, with the level's number at the end.
    EXPECT_EQ(App().Store().GetInt("LevelStars_7", 0), 3);
    EXPECT_EQ(ResourceManager::LevelStars(8), kStarsNone);

    // A replayed old level leaves the progress where it is.
    Economy::Win(3, 3);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 7);
    EXPECT_EQ(ResourceManager::LevelStars(3), 3);
    // Stored values out of range read within it.
    App().Store().SetInt("LevelStars_4", 9);
    // The limit is applied on reading: the stored 9 comes back as 3, the most stars a level can
    // have.
    EXPECT_EQ(ResourceManager::LevelStars(4), 3);
}

}  // namespace
