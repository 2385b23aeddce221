/*
 * Drives the main menu by real taps and checks where each button leads: into a level, to the heart
 * offer, to the rate-us question or to a store page. Hearts, progress and the settings text are
 * put in place before OpenMenu, and a tap then goes through the event system. The outcome is read
 * from the stored resources and preferences, the pending level data, the active scene and the
 * recorded platform calls. The last test goes one step further back and lets the start scene build
 * the managers and open the menu itself.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlatformServices.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/ui/DialogBox.h"
#include "game/ui/GameSettings.h"
#include "game/ui/StoreLinks.h"
#include "support/StoreBuild.h"

namespace {

TEST_F(MenuTest, QuickPlayStartsTheLevelAfterTheLastCompleted) {
    struct Case {
        int completed, hearts;
    };
    // One heart left is enough, and leaves none.
    for (Case k : {Case{0, 5}, Case{12, 1}, Case{550, 2}}) {
        SCOPED_TRACE(k.completed);
        // Zero means that no level is done yet, so the level to start is 1.
        ResourceManager::CompleteLevel(k.completed);
        ResourceManager::SetHeart(k.hearts);
        OpenMenu();
        eng::GameObject* panel = World().Find("MenuCanvas")->Find("MenuPanel");
        // The sound history keeps growing over the rounds, so clicks are compared with a count
        // taken just before the tap.
        const int clicks = Clicks();
        Tap("MenuPanel/PlayButton");
        EXPECT_EQ(Clicks(), clicks) << "quick play makes no click";
        EXPECT_FALSE(panel->ActiveSelf()) << "the menu panel goes away at once";
        // The heart is paid at the tap, before the level scene is there. The same check after the
        // load shows that arriving does not take a second one.
        EXPECT_EQ(ResourceManager::Heart(), k.hearts - 1);
        ASSERT_TRUE(ReachScene("Main"));

        // Global numbers: 0 gives 1, 12 gives 13 and 550 gives 551. The store turns each into the
        // mode and the level that the game screen is handed.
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
    // Both ways into a level must refuse alike: the play button and a tile of the grid.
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
        // About a second of frames, so that a level load wrongly begun would have shown itself by
        // the checks below.
        Step(60);
        EXPECT_TRUE(OfferShowsHearts());
        EXPECT_EQ(ResourceManager::Heart(), 0);
        EXPECT_FALSE(Cover().Showing());
        EXPECT_FALSE(eng::SceneManager::LoadPending());
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
        // Still the empty value from SetUp: a refused start must not leave a level chosen for
        // later.
        EXPECT_EQ(Korvane::GameManager::LoadGameData(), ::LoadGameData{});
        EXPECT_TRUE(World().Find("MenuCanvas")->Find("MenuPanel")->ActiveSelf())
            << "the menu stays as it was";
        // The offer is a shared pop-up and not part of the menu, so it is closed by hand. Left
        // open, it could cover the next round's buttons or pass for that round's own offer.
        Offer().Hide();
    }
}

/// The rate-us dialog on screen, or nullptr.
DialogBox* RateUsDialog(eng::World& world) {
    eng::GameObject* go = world.Find(DialogBox::kRateUsName);
    // A closed dialog may still be found in the world while it waits to be destroyed; it counts as
    // gone.
    return go && !go->IsDestroying() ? go->GetComponent<DialogBox>() : nullptr;
}

TEST_F(MenuTest, RateUsAsksFirstAndYesOpensTheAppPageForGood) {
    // Must come before OpenMenu: without store settings the rate button is hidden and could not be
    // tapped.
    eng::Resources::RegisterText(GameSettings::kResourceName, kStoreBuildSettings);
    auto* recording = eng::Platform::Recording();
    ASSERT_NE(recording, nullptr);
    // The recording is emptied so that the sizes checked below count this test's pages alone.
    recording->openedUrls.clear();
    OpenMenu();
    const int clicks = Clicks();
    Tap("MenuPanel/RateButton");
    EXPECT_EQ(Clicks(), clicks + 1);
    DialogBox* dialog = RateUsDialog(World());
    ASSERT_NE(dialog, nullptr) << "the menu asks before it leaves the game";
    EXPECT_TRUE(recording->openedUrls.empty());
    Step();  // the dialog wires its buttons when it starts
    Tap(dialog->positiveButton.Get());
    const std::string page = StoreLinks::kStoreHost + "/store/apps/details?id=" +
                             eng::Platform::Services().PackageIdentifier();
    ASSERT_EQ(recording->openedUrls.size(), 1u);
    EXPECT_EQ(recording->openedUrls[0], page);
    // The answer is kept as the text "true", not as a bool; this key is what lets the next tap
    // skip the question.
    EXPECT_EQ(PrefManager::GetString("RateUsClicked", ""), "true");
    EXPECT_EQ(RateUsDialog(World()), nullptr);

    // Once the player has said yes, the button leads straight to the page.
    Tap("MenuPanel/RateButton");
    EXPECT_EQ(RateUsDialog(World()), nullptr);
    // The list has grown from one page to two with no dialog in between.
    ASSERT_EQ(recording->openedUrls.size(), 2u);
    EXPECT_EQ(recording->openedUrls[1], page);
}

TEST_F(MenuTest, RateUsNoLeavesTheMenuAsItWasAndAsksAgainNextTime) {
    eng::Resources::RegisterText(GameSettings::kResourceName, kStoreBuildSettings);
    auto* recording = eng::Platform::Recording();
    ASSERT_NE(recording, nullptr);
    recording->openedUrls.clear();
    OpenMenu();
    // The second round shows that a No is not remembered: the same question comes up again, and no
    // key is written.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap("MenuPanel/RateButton");
        // Looked up anew in each round, as the dialog of the round before has been closed.
        DialogBox* dialog = RateUsDialog(World());
        ASSERT_NE(dialog, nullptr);
        Step();
        Tap(dialog->negativeButton.Get());
        EXPECT_EQ(RateUsDialog(World()), nullptr);
        EXPECT_TRUE(recording->openedUrls.empty());
        EXPECT_FALSE(PrefManager::HasKey("RateUsClicked"));
    }
    // Tap() fails if anything lies over the button, so this also shows that no part of the dialog
    // stayed behind.
    Tap("MenuPanel/PlayButton");
    EXPECT_TRUE(ReachScene("Main")) << "the menu takes taps again";
}

TEST_F(MenuTest, TheStoreButtonsShowOnlyInABuildWithAStorePage) {
    struct Case {
        const char* settings;
        bool shown;
    } cases[] = {{nullptr, false}, {kStoreBuildSettings, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A null case registers the built-in text under the same name, so both rounds take the
        // same path and differ in the settings alone.
        eng::Resources::RegisterText(GameSettings::kResourceName,
                                     c.settings ? c.settings : GameSettings::BuiltInText());
        OpenMenu();
        for (const char* name : {"MenuPanel/RateButton", "MenuPanel/MoreGamesButton"}) {
            eng::GameObject* button = World().Find("MenuCanvas")->Find(name);
            ASSERT_NE(button, nullptr) << name;
            // Looks at the parents too, so a button counts as hidden whether it or something above
            // it is switched off.
            EXPECT_EQ(button->ActiveInHierarchy(), c.shown) << name;
        }
        // The control: the shop button sits in the same panel and shows in both builds, so the
        // others are not missing just because the panel is.
        EXPECT_TRUE(World().Find("MenuCanvas")->Find("MenuPanel/ShopButton")->ActiveInHierarchy());
    }
}

TEST_F(MenuTest, MoreGamesOpensTheMakersPage) {
    eng::Resources::RegisterText(GameSettings::kResourceName, kStoreBuildSettings);
    auto* recording = eng::Platform::Recording();
    ASSERT_NE(recording, nullptr);
    recording->openedUrls.clear();
    OpenMenu();
    const int clicks = Clicks();
    Tap("MenuPanel/MoreGamesButton");
    EXPECT_EQ(Clicks(), clicks + 1);
    // One tap, one page: unlike rating, this asks nothing first.
    ASSERT_EQ(recording->openedUrls.size(), 1u);
    EXPECT_EQ(recording->openedUrls[0],
              StoreLinks::kStoreHost + "/store/apps/dev?id=" + StoreLinks::kDeveloperId);
}

TEST_F(MenuTest, StartSceneBringsUpTheManagersAndOpensTheMenuBehindTheCover) {
    // A fresh run: nothing but an ads manager over scripted services.
    Reboot();
    // Installed after Reboot, because the ads manager from SetUp belonged to the run that was just
    // torn down.
    ads_ = ScriptedAds::Install();
    // Shows that the world is really empty, so the managers found below can only come from the
    // start scene.
    ASSERT_EQ(ResourceManager::Instance(), nullptr);
    // No frame has run when the next checks are made: the managers must exist as soon as the scene
    // is loaded.
    eng::SceneManager::LoadSceneNow(StartSceneName());
    EXPECT_NE(ResourceManager::Instance(), nullptr);
    EXPECT_NE(Korvane::GameManager::Instance(), nullptr);
    EXPECT_NE(SharedUIManager::Instance(), nullptr);
    EXPECT_EQ(AdsManager::Instance(), ads_.manager) << "an installed ads manager is kept";

    Step();
    EXPECT_TRUE(Cover().Showing()) << "the cover opens on the first frame";
    EXPECT_FLOAT_EQ(Cover().Speed(), Korvane::GameManager::kMenuCoverSpeed);
    // The start scene is still current under the cover; the menu takes its place only afterwards.
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), StartSceneName());
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_NE(MainMenu::UIManager::Instance(), nullptr);
    EXPECT_TRUE(SharedPanels::topBar()->gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Heart(), 5) << "opening the menu costs nothing";
}

}  // namespace
