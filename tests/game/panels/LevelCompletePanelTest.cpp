#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "game/panels/GameScreenFixture.h"

namespace {

using LevelCompletePanelTest = GameScreenTest;

std::string Label(const eng::Handle<eng::ui::Text>& t) {
    return t->GetText();
}

TEST_F(LevelCompletePanelTest, RewardAndChapterGiftAfterAWin) {
    struct Case {
        const char* what;
        int completedBefore, level;
        const char* number;  // as the title and the level badge show it
        int coinsGained;
        const char* gift;
        float fill;
        bool chapterReward;
    } cases[] = {
        {"first win on a new installation", 0, 1, "01", 20, "1/20", 0.05f, false},
        {"the chapter's last level", 19, 20, "20", 120, "20/20", 1.f, true},
        // The bar starts again with each chapter.
        {"the next chapter's first level", 20, 21, "21", 20, "1/20", 0.05f, false},
        {"the second chapter's last level", 39, 40, "40", 120, "20/20", 1.f, true},
        {"the chapter's last level again", 20, 20, "20", 120, "20/20", 1.f, true},
        {"an older level replayed", 20, 5, "05", 20, "20/20", 1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::SetCoins(5);
        PrefManager::Set(keys::AllLevelComplete, c.completedBefore);
        Play(c.level);
        EXPECT_FALSE(Complete().Showing());
        WinAndOpenPanel();
        EXPECT_EQ(ResourceManager::Coins(), 5 + c.coinsGained);
        EXPECT_EQ(Label(Complete()._txtLevel), "Level " + std::string(c.number));
        EXPECT_EQ(Label(Panel()._lvlTxt), c.number) << "the badge and the title read alike";
        EXPECT_EQ(Label(Complete()._rewardText), "20");
        EXPECT_EQ(Label(Complete().giftLevel), c.gift);
        EXPECT_NEAR(Complete().giftFiller->FillAmount(), c.fill, 1e-6);
        EXPECT_TRUE(Complete()._toastTxt->gameObject()->ActiveSelf());
        EXPECT_EQ(Label(Complete().giftReward), "+100") << "the chapter's coins, apart";
        const auto& cheers = Complete().CheersFor(Board().Stars());
        EXPECT_NE(std::find(cheers.begin(), cheers.end(), Label(Complete()._toastTxt)),
                  cheers.end());
        EXPECT_EQ(OfferShows("Chapter Reward"), c.chapterReward);
        if (c.chapterReward) {
            EXPECT_EQ(Offer().data->Description, "Claim your chapter reward!");
            EXPECT_TRUE(Offer().claimButton->gameObject()->ActiveSelf());
            Claim();
        }
    }
}

// The panel showed "0/20" for a moment before the real count: the first frame it is on
// screen already reads right.
TEST_F(LevelCompletePanelTest, TheGiftBarReadsRightFromThePanelsFirstFrame) {
    PrefManager::Set(keys::AllLevelComplete, 20);
    Play(21);
    ASSERT_FALSE(Complete().gameObject()->ActiveSelf());
    Win();
    ASSERT_TRUE(StepUntil([] { return Complete().gameObject()->ActiveSelf(); }));
    EXPECT_NE(Complete().CurrentShowState(), ShowState::Show) << "still opening";
    EXPECT_EQ(Label(Complete().giftLevel), "1/20");
    // The bar fills from where the chapter stood before this win: empty.
    EXPECT_NEAR(Complete().giftFiller->FillAmount(), 0, 1e-6);
}

// The cheer fits the stars over it: three lines per grade, no line shared between grades.
TEST_F(LevelCompletePanelTest, EachStarGradeHasItsOwnThreeCheers) {
    Play(3);
    WinAndOpenPanel();
    const LevelCompletePanel& panel = Complete();
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        const auto& lines = panel.CheersFor(stars);
        EXPECT_EQ(lines.size(), 3u);
        for (int other : {1, 2, 3}) {
            if (other == stars) continue;
            for (const std::string& line : lines) {
                const auto& theirs = panel.CheersFor(other);
                EXPECT_EQ(std::find(theirs.begin(), theirs.end(), line), theirs.end()) << line;
            }
        }
    }
}

// The coins are stored at the winning move, with the progress: a game closed in the frames
// before the panel opens has been paid, and the panel only shows what was paid.
TEST_F(LevelCompletePanelTest, TheWinIsPaidAtTheWinningMoveAndThePanelShowsIt) {
    ResourceManager::SetCoins(5);
    PrefManager::Set(keys::AllLevelComplete, 19);
    Play(20);
    const int earnedBefore = ResourceManager::TotalCoins();
    Win();
    EXPECT_FALSE(Complete().Showing()) << "no panel yet in the winning frame";
    EXPECT_EQ(App().Store().GetInt("Coins", -1), 5 + 20 + 100);
    EXPECT_EQ(ResourceManager::TotalCoins(), earnedBefore + 120);
    EXPECT_EQ(App().Store().GetInt("All_Level_Complete", -1), 20);
    ASSERT_TRUE(App().Store().Flush()) << "and it is in the file, not only in memory";
    ASSERT_TRUE(StepUntil([] {
        return Complete().CurrentShowState() == ShowState::Show && !Complete().winShow->Playing();
    }));
    Step();
    EXPECT_EQ(ResourceManager::Coins(), 5 + 120) << "opening the panel pays nothing more";
    EXPECT_EQ(Label(Complete()._rewardText), "20");
    EXPECT_TRUE(OfferShows("Chapter Reward"));
}

TEST_F(LevelCompletePanelTest, TwoWatchedDoublesPayEightyInAll) {
    Play(1);
    WinAndOpenPanel();
    ASSERT_EQ(ResourceManager::Coins(), 25);
    for (int expectLabel : {40, 80}) {
        ads_.video->available = true;
        TapScreenButton("LevelCompletePanel/DoubleButton");
        ads_.video->WatchToEnd();
        // A late second answer for the same video changes nothing.
        ads_.video->EarnReward();
        ads_.video->FailShow();
        ASSERT_TRUE(OfferShows("DOUBLE REWARD"));
        EXPECT_EQ(Offer().data->Description, "Your reward is doubled!");
        EXPECT_EQ(Label(Complete()._rewardText), std::to_string(expectLabel));
        Claim();
    }
    EXPECT_EQ(ResourceManager::Coins(), 5 + 20 + 20 + 40);
}

// Nothing stops a player watching video after video; the reward keeps to the largest count.
TEST_F(LevelCompletePanelTest, DoublingPastTheLargestCountKeepsToIt) {
    Play(1);
    WinAndOpenPanel();
    Complete().completeReward = INT_MAX / 2 + 1;
    for (int video = 0; video < 2; ++video) {
        ads_.video->available = true;
        TapScreenButton("LevelCompletePanel/DoubleButton");
        ads_.video->WatchToEnd();
        ASSERT_TRUE(OfferShows("DOUBLE REWARD"));
        EXPECT_EQ(Complete().completeReward, INT_MAX);
        Claim();
    }
    EXPECT_GT(ResourceManager::Coins(), 0) << "the coins never wrap round";
}

TEST_F(LevelCompletePanelTest, NoVideoForTheDoubleLeavesTheRewardAlone) {
    Play(2);
    WinAndOpenPanel();
    const int coins = ResourceManager::Coins();
    ads_.video->available = false;
    TapScreenButton("LevelCompletePanel/DoubleButton");
    ASSERT_TRUE(OfferShows("NO VIDEO"));
    EXPECT_FALSE(Offer().coinButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(Offer().vidoButton->gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), coins);
    EXPECT_EQ(Label(Complete()._rewardText), "20");
}

TEST_F(LevelCompletePanelTest, ContinueStartsTheNextLevelWhileAHeartIsLeft) {
    Play(4, 3);
    WinAndOpenPanel();
    TapScreenButton("LevelCompletePanel/ContinueButton");
    ASSERT_TRUE(ReachGame(5));
    // Three hearts, less one for level 4 and one for level 5.
    EXPECT_EQ(ResourceManager::Heart(), 1);
    EXPECT_EQ(Board().Level(), ResourceManager::Instance()->GetLevel(5));
}

TEST_F(LevelCompletePanelTest, StartingWithTheLastHeartEndsInTheHeartOfferAndTheMenu) {
    // The start takes the only heart and the win gives none back, so Continue cannot start level
    // 7.
    Play(6, 1);
    EXPECT_EQ(ResourceManager::Heart(), 0);
    WinAndOpenPanel();
    TapScreenButton("LevelCompletePanel/ContinueButton");
    EXPECT_TRUE(OfferShowsHearts());
    ASSERT_TRUE(ReachScene("MainMenu"));
    EXPECT_TRUE(OfferShowsHearts());
    EXPECT_EQ(ResourceManager::Heart(), 0) << "no heart spent";
}

TEST_F(LevelCompletePanelTest, AfterTheLastCatalogueEntryComesItsFirstLevelAgain) {
    auto& store = *ResourceManager::Instance();
    Play(550);
    WinAndOpenPanel();
    TapScreenButton("LevelCompletePanel/ContinueButton");
    ASSERT_TRUE(ReachGame(551));
    // The level number goes on to 551 while the layout and mode start over from entry 1.
    EXPECT_EQ(Board().Level(), store.GetLevel(1));
    EXPECT_EQ(Board().GameMode(), store.GetLevelMode(1));
}

// A player who taps on as soon as the panel appears keeps the level's coins and the chapter
// reward, whichever frame of the opening the tap lands on.
TEST_F(LevelCompletePanelTest, ATapWhileThePanelOpensNeverLosesTheReward) {
    struct Way {
        const char* button;
        std::function<bool()> arrived;
    } ways[] = {
        {"LevelCompletePanel/MenuButton",
         [] { return eng::SceneManager::ActiveSceneName() == "MainMenu"; }},
        {"LevelCompletePanel/ContinueButton",
         [] { return LevelManager::Instance() && LevelManager::Instance()->LevelNo() == 21; }},
    };
    for (const Way& way : ways) {
        bool openedBeforeTap = false;
        for (int frame = 0; !openedBeforeTap; ++frame) {
            SCOPED_TRACE(std::string(way.button) + " at frame " + std::to_string(frame));
            ASSERT_LT(frame, 120) << "the panel never finished opening";
            ResourceManager::SetCoins(5);
            PrefManager::Set(keys::AllLevelComplete, 19);
            Play(20);
            Win();
            ASSERT_TRUE(StepUntil([] { return Complete().Showing(); }));
            Step(frame);
            openedBeforeTap = Complete().CurrentShowState() == ShowState::Show;
            eng::ui::Button* button = ScreenButton(way.button);
            const eng::Vec2 at =
                button->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
            TapScreen(at);
            // A tap the opening panel did not answer is tapped again once it is open, past the
            // chapter message that opens with it.
            const auto open = [] {
                auto* screen = Game::UIManager::Instance();
                ShowHidable* panel = screen ? screen->_levelCompletePanel.Get() : nullptr;
                return panel && panel->CurrentShowState() == ShowState::Show;
            };
            ASSERT_TRUE(StepUntil([&] { return way.arrived() || (open() && !Cover().Showing()); }));
            if (!way.arrived()) {
                if (OfferShows("Chapter Reward")) Claim();
                TapScreenButton(way.button);
            }
            ASSERT_TRUE(StepUntil([&] { return way.arrived() && !Cover().Showing(); }));
            EXPECT_EQ(PrefManager::Get(keys::AllLevelComplete), 20);
            EXPECT_EQ(ResourceManager::Coins(), 5 + 20 + Economy::kChapterReward);
            if (OfferShows("Chapter Reward")) Claim();
            ASSERT_TRUE(StepUntil([] { return !Offer().gameObject()->ActiveSelf(); }));
        }
    }
}

// The level after the last number there is, and the count of games at its end, stay at that
// end instead of turning negative.
TEST_F(LevelCompletePanelTest, TheLastLevelNumberAndGameCountStayAtTheEnd) {
    PrefManager::Set(keys::TotalGameCount, INT_MAX);
    Play(INT_MAX);
    WinAndOpenPanel();
    EXPECT_EQ(PrefManager::Get(keys::TotalGameCount), INT_MAX);
    TapScreenButton("LevelCompletePanel/ContinueButton");
    // The next level loads under the cover.
    ASSERT_TRUE(StepUntil([] { return Cover().Showing(); }));
    ASSERT_TRUE(StepUntil([] { return LevelManager::Instance() && !Cover().Showing(); }));
    EXPECT_EQ(Board().LevelNo(), INT_MAX);
    EXPECT_EQ(Board().CurrentState(), LevelManager::State::Playing);
}

TEST_F(LevelCompletePanelTest, MainMenuLeavesForTheMenu) {
    // Level 3 does not end a chapter, so no chapter message covers the menu button.
    Play(3);
    WinAndOpenPanel();
    TapScreenButton("LevelCompletePanel/MenuButton");
    EXPECT_TRUE(ReachScene("MainMenu"));
}

}  // namespace
