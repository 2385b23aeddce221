#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/platform/PlatformServices.h"
#include "game/menus/StoreLinks.h"
#include "game/panels/TopbarPanel.h"

namespace {

TEST_F(MenuTest, QuickPlayStartsTheLevelAfterTheLastCompleted) {
    struct Case {
        int completed, hearts;
    };
    // One heart left is enough, and leaves none.
    for (Case k : {Case{0, 5}, Case{12, 1}, Case{550, 2}}) {
        SCOPED_TRACE(k.completed);
        ResourceManager::CompleteLevel(k.completed);
        ResourceManager::SetHeart(k.hearts);
        OpenMenu();
        eng::GameObject* panel = World().Find("MenuCanvas")->Find("MenuPanel");
        const int clicks = Clicks();
        Tap("MenuPanel/PlayButton");
        EXPECT_EQ(Clicks(), clicks) << "quick play makes no click";
        EXPECT_FALSE(panel->ActiveSelf()) << "the menu panel goes away at once";
        EXPECT_EQ(ResourceManager::Heart(), k.hearts - 1);
        ASSERT_TRUE(ReachScene("Main"));

        const int no = k.completed + 1;
        auto& store = *ResourceManager::Instance();
        EXPECT_EQ(Korvane::GameManager::LoadGameData(),
                  (::LoadGameData{store.GetLevelMode(no), store.GetLevel(no), no}));
        ASSERT_NE(LevelManager::Instance(), nullptr);
        EXPECT_EQ(LevelManager::Instance()->LevelNo(), no);
        EXPECT_FALSE(LevelManager::Instance()->Level().map.empty()) << "a real level, wrapped";
        EXPECT_EQ(ResourceManager::Heart(), k.hearts - 1);
    }
}

TEST_F(MenuTest, WithoutHeartsAStartOpensTheHeartOfferInstead) {
    struct Case {
        const char* how;
        bool tile;
    };
    for (Case k : {Case{"quick play", false}, Case{"open tile", true}}) {
        SCOPED_TRACE(k.how);
        ResourceManager::SetHeart(0);
        OpenMenu();
        if (k.tile) {
            OpenGrid();
            Tap(TileButton(1));
        } else {
            Tap("MenuPanel/PlayButton");
        }
        Step(60);
        EXPECT_TRUE(OfferShowsHearts());
        EXPECT_EQ(ResourceManager::Heart(), 0);
        EXPECT_FALSE(Cover().Showing());
        EXPECT_FALSE(eng::SceneManager::LoadPending());
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
        EXPECT_EQ(Korvane::GameManager::LoadGameData(), ::LoadGameData{});
        EXPECT_TRUE(World().Find("MenuCanvas")->Find("MenuPanel")->ActiveSelf())
            << "the menu stays as it was";
        Offer().Hide();
    }
}

TEST_F(MenuTest, StoreLinksOpenTheAppPageAndTheMakersPage) {
    auto* recording = eng::Platform::Recording();
    ASSERT_NE(recording, nullptr);
    OpenMenu();
    const int clicks = Clicks();
    Tap("MenuPanel/RateButton");
    Tap("MenuPanel/MoreGamesButton");
    EXPECT_EQ(Clicks(), clicks + 2);
    const std::string package = eng::Platform::Services().PackageIdentifier();
    ASSERT_EQ(recording->openedUrls.size(), 2u);
    EXPECT_EQ(recording->openedUrls[0],
              StoreLinks::kStoreHost + "/store/apps/details?id=" + package);
    EXPECT_EQ(recording->openedUrls[1],
              StoreLinks::kStoreHost + "/store/apps/dev?id=" + StoreLinks::kDeveloperId);
}

TEST_F(MenuTest, StartSceneBringsUpTheManagersAndOpensTheMenuBehindTheCover) {
    // A fresh run: nothing but an ads manager over scripted services.
    Reboot();
    ads_ = ScriptedAds::Install();
    ASSERT_EQ(ResourceManager::Instance(), nullptr);
    eng::SceneManager::LoadSceneNow(StartSceneName());
    EXPECT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_NE(Korvane::GameManager::Instance(), nullptr);
    EXPECT_NE(SharedUIManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance(), ads_.manager) << "an installed ads manager is kept";

    Step();
    EXPECT_TRUE(Cover().Showing()) << "the cover opens on the first frame";
    EXPECT_FLOAT_EQ(Cover().Speed(), Korvane::GameManager::kMenuCoverSpeed);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), StartSceneName());
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_NE(MainMenu::UIManager::Instance(), nullptr);
    EXPECT_TRUE(SharedUIManager::topBar()->gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Heart(), 5) << "opening the menu costs nothing";
}

}  // namespace
