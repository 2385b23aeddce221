// The win's show on the level-complete panel, through real taps: the stars pop one after
// another, coins fly in and count the reward up, the chapter bar fills; a tap ends it at
// once, the buttons answer while it plays, and once it is over the panel stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/frame/SceneDraw.h"
#include "game/board/BoardAdvisor.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/panels/GameScreenFixture.h"
#include "game/rules/BoardCode.h"
#include "game/rules/Deal.h"

namespace {

// Wins boards with the solver's own moves and then reads the show from the panel's widgets: star
// colours and sizes, active coins, label text and bar fill. The winning helpers return as soon as
// the panel is active, so a test can watch the show from its beginning.
class WinShowTest : public GameScreenTest {
protected:
    /// Plays level `no` and wins it in its fewest moves (three stars) once the grade's
    /// shortest way is known; the panel is not yet open.
    void WinThreeStars(int no) {
        Play(no);
        WinInFewestMoves();
    }
    // Works on whatever board is loaded, which lets the daily and the brought board use it too.
    // Call it before any move is made: the solution is taken from the board as it stands, and
    // moves made earlier would add to the count the stars are graded on.
    void WinInFewestMoves() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A negative value means the shortest way is not known yet. The wait is limited by real
        // time, not by a number of frames.
        while (BoardAdvisor::Instance()->DealtShortest() < 0 &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        ASSERT_GE(BoardAdvisor::Instance()->DealtShortest(), 0);
        // The loop binds to a member of the temporary result, which keeps the whole result alive
        // until the last move.
        for (auto m : solver::Solve(Board().Board()).moves) Move(m.from, m.to);
        ASSERT_EQ(Board().Stars(), 3);
        // Active is earlier than fully open; tests that press the panel's buttons wait for
        // ShowState::Show as well.
        ASSERT_TRUE(StepUntil([] {
            return Game::UIManager::Instance()->_levelCompletePanel->gameObject()->ActiveSelf();
        }));
    }
    static WinShow& Show() { return *Complete().winShow; }
    static float Scale(const eng::Handle<eng::ui::Image>& star) {
        return star->transform().LocalScale().x;
    }
    // A star counts as lit only when its tint is exactly white; any other colour means it is still
    // waiting.
    static bool Lit(const eng::Handle<eng::ui::Image>& star) {
        return star->GetColor() == eng::Color::White();
    }
    static int CoinsInFlight() {
        int n = 0;
        for (auto& coin : Show().coins) n += coin->gameObject()->ActiveSelf();
        return n;
    }
    // Builds the draw list of the whole scene and reduces it to a signature, so two frames can be
    // compared without looking at pixels.
    static eng::FrameSignature Signed() {
        const eng::Screen::Area a = eng::Screen::GameArea();
        eng::DrawList list;
        eng::SceneDraw::Build(list, eng::Screen::WindowWidth(), eng::Screen::WindowHeight(),
                              eng::RectF{float(a.x), float(a.y), float(a.width), float(a.height)},
                              eng::Camera::Main());
        eng::FrameSignature s;
        list.Sign(s);
        return s;
    }
};

TEST_F(WinShowTest, StarsPopInTurnThenCoinsCountTheRewardInAndTheBarFillsByTheLevelWon) {
    // With 22 levels complete, level 23 is the next one to win.
    PrefManager::Set(keys::AllLevelComplete, 22);
    WinThreeStars(23);  // the chapter's third level: the bar goes from 2/20 to 3/20
    ASSERT_TRUE(Show().Playing());
    EXPECT_EQ(Complete().giftLevel->GetText(), "3/20") << "the number is right at once";

    const auto& stars = Complete().stars;
    // -1 marks a star not yet seen lit.
    std::vector<int> litAt(stars.size(), -1);
    std::vector<float> smallest(stars.size(), 1.f);
    std::vector<int> rewards;
    std::vector<float> fills;
    int mostInFlight = 0;
    // The values are sampled before each step, so the first entries describe the panel before the
    // loop runs a frame. The cap of 600 frames makes a show that never ends fail below instead of
    // hanging.
    for (int frame = 0; Show().Playing() && frame < 600; ++frame) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (Lit(stars[i]) && litAt[i] < 0) litAt[i] = frame;
            if (Lit(stars[i])) smallest[i] = std::min(smallest[i], Scale(stars[i]));
            if (!Lit(stars[i])) {
                EXPECT_FLOAT_EQ(Scale(stars[i]), 1) << "a star waiting for its turn stands still";
            }
        }
        rewards.push_back(std::stoi(Complete()._rewardText->GetText()));
        fills.push_back(Complete().giftFiller->FillAmount());
        mostInFlight = std::max(mostInFlight, CoinsInFlight());
        Step();
    }
    ASSERT_FALSE(Show().Playing()) << "the show ends";

    for (std::size_t i = 0; i < stars.size(); ++i) {
        SCOPED_TRACE(i);
        // Above 0 rules out both a star that never lit (-1) and one already lit in the first
        // sample (0).
        EXPECT_GT(litAt[i], 0) << "lit during the show, not before it";
        if (i > 0) {
            EXPECT_GT(litAt[i], litAt[i - 1]) << "one after another";
        }
        EXPECT_LT(smallest[i], 0.7f) << "it pops up from under its size";
        EXPECT_FLOAT_EQ(Scale(stars[i]), 1);
        EXPECT_TRUE(Lit(stars[i]));
    }
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards.front(), 0);
    EXPECT_TRUE(std::is_sorted(rewards.begin(), rewards.end())) << "the reward only counts up";
    // A jump straight from 0 to 20 would pass the sorted check, so a value strictly between them
    // is required.
    EXPECT_TRUE(std::any_of(rewards.begin(), rewards.end(), [](int r) { return r > 0 && r < 20; }))
        << "the coins count in one by one";
    EXPECT_EQ(Complete()._rewardText->GetText(), "20");
    EXPECT_GE(mostInFlight, 2) << "coins fly";
    EXPECT_EQ(CoinsInFlight(), 0);
    // Two of the chapter's 20 levels give 0.10; the win makes it three, hence 0.15 at the end.
    EXPECT_NEAR(fills.front(), 0.10f, 1e-6) << "from where the chapter stood";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_NEAR(Complete().giftFiller->FillAmount(), 0.15f, 1e-6);
}

TEST_F(WinShowTest, ATapOnThePanelEndsTheShowAtOnceAndPressesNothing) {
    WinThreeStars(2);
    ASSERT_TRUE(StepUntil([] { return Lit(Complete().stars[0]); }));
    // The show must still be running here, or the finished state checked below would not prove
    // that the tap ended it.
    ASSERT_TRUE(Show().Playing());
    // The chapter caption: on the panel, on no button.
    eng::GameObject* caption =
        World().Find("GameScreenCanvas")->Find("LevelCompletePanel/GiftCaption");
    ASSERT_NE(caption, nullptr);
    TapScreen(caption->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center());
    EXPECT_FALSE(Show().Playing());
    for (auto& star : Complete().stars) {
        EXPECT_TRUE(Lit(star));
        EXPECT_FLOAT_EQ(Scale(star), 1);
    }
    EXPECT_EQ(Complete()._rewardText->GetText(), "20");
    EXPECT_EQ(CoinsInFlight(), 0);
    // Level 2 is the second of 20, so the bar stands at 2/20.
    EXPECT_NEAR(Complete().giftFiller->FillAmount(), 0.10f, 1e-6);
    EXPECT_TRUE(Complete().Showing());
    // No scene load is waiting, so the tap did not act as the continue button.
    EXPECT_FALSE(eng::SceneManager::LoadPending());
}

TEST_F(WinShowTest, TheButtonsAnswerAsSoonAsThePanelIsOpenWhileTheShowPlays) {
    WinThreeStars(4);
    ASSERT_TRUE(StepUntil([] { return Complete().CurrentShowState() == ShowState::Show; }));
    ASSERT_TRUE(Show().Playing()) << "the show outlasts the opening";
    TapScreenButton("LevelCompletePanel/ContinueButton");
    ASSERT_TRUE(ReachGame(5));
}

// A reward doubled while the coins still count: the label shows the doubled reward, and the
// count does not bring it back down.
TEST_F(WinShowTest, ARewardDoubledDuringTheCountStaysDoubled) {
    WinThreeStars(3);
    ASSERT_TRUE(StepUntil([] { return Complete().CurrentShowState() == ShowState::Show; }));
    ASSERT_TRUE(Show().Playing());
    // The video has to be available before the button is tapped, and it is then watched to its end
    // to earn the doubling.
    ads_.video->available = true;
    TapScreenButton("LevelCompletePanel/DoubleButton");
    ads_.video->WatchToEnd();
    ASSERT_TRUE(OfferShows("DOUBLE REWARD"));
    // Leaves the count time to finish, so a late write of the plain reward of 20 would show up in
    // the label.
    Step(120);
    EXPECT_FALSE(Show().Playing());
    EXPECT_EQ(Complete()._rewardText->GetText(), "40");
}

TEST_F(WinShowTest, OnceTheShowHasEndedThePanelDrawsTheSameFrameAgain) {
    WinThreeStars(5);
    ASSERT_TRUE(StepUntil([] { return !Show().Playing(); }));
    // The win's confetti falls on for a while after the show.
    Step(600);
    // The show's component has switched itself off by now, and the two signatures taken a frame
    // apart cover everything else in the scene.
    EXPECT_FALSE(Show().Enabled()) << "no update left to run";
    const eng::FrameSignature before = Signed();
    Step();
    EXPECT_TRUE(Signed() == before);
}

// The daily puzzle's panel and a brought board's pop their stars the same way (no coins fly
// there: their rewards read at once).
TEST_F(WinShowTest, TheDailyAndABroughtBoardsPanelsPopTheirStarsInTurnToo) {
    struct Case {
        const char* what;
        // One lambda captures the fixture and the other nothing, so their types differ and
        // std::function holds either.
        std::function<void()> start;
    };
    const Case cases[] = {
        {"daily",
         [] {
             ::LoadGameData daily{GameMode::Easy, {}, 0, 20810};
             // Two colours in two mixed full columns, with two empty ones to sort into: small, but
             // not won from the start.
             daily.Level.map = {LevelColumn{{0, 0, 1, 1}}, LevelColumn{{1, 1, 0, 0}}, {}, {}};
             Korvane::GameManager::LoadDaily(daily, false, 1);
         }},
        {"brought board",
         [this] {
             // The code is left pending before the menu opens, since this case presses nothing to
             // start its board.
             MainMenu::BoardCodeEntry::SetPending(boardcode::Write(deal::DealLevel(44, 4, 2)));
             OpenMenu();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        ASSERT_TRUE(StepUntil([] {
            return eng::SceneManager::ActiveSceneName() == "Main" && LevelManager::Instance() &&
                   !Cover().Showing();
        }));
        WinInFewestMoves();
        ShowHidable* shown = Game::UIManager::Instance()->_levelCompletePanel.Get();
        // Looked up on the panel the UI manager holds for this mode, because Show() reads the one
        // that belongs to Complete().
        WinShow* show = shown->gameObject()->GetComponent<WinShow>();
        ASSERT_NE(show, nullptr);
        ASSERT_TRUE(show->Playing());
        std::vector<int> litAt(show->stars.size(), -1);
        for (int frame = 0; show->Playing() && frame < 600; ++frame) {
            for (std::size_t i = 0; i < show->stars.size(); ++i)
                if (Lit(show->stars[i]) && litAt[i] < 0) litAt[i] = frame;
            Step();
        }
        for (std::size_t i = 0; i < show->stars.size(); ++i) {
            EXPECT_GT(litAt[i], 0) << i;
            if (i > 0) {
                EXPECT_GT(litAt[i], litAt[i - 1]) << i;
            }
            EXPECT_FLOAT_EQ(Scale(show->stars[i]), 1);
        }
        // Leaves the finished board before the next case, whose wait checks only the scene name, a
        // level manager and the cover, and could be met by a board still standing.
        OpenMenu();
    }
}

}  // namespace
