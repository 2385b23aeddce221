// Move stars through real taps: the level-complete panel grades the win, the best grade is
// stored, and the level grid shows it (and a skipped level as skipped).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/board/BoardAdvisor.h"
#include "game/panels/GameScreenFixture.h"
#include "game/ui/PopUpPanel.h"

namespace {

class MoveStarsFlowTest : public GameScreenTest {
protected:
    /// The grade needs the shortest way of the level as dealt, searched on its own thread.
    bool DealtKnown() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (BoardAdvisor::Instance()->DealtShortest() >= 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return false;
    }
    void WinShortest() {
        for (auto m : solver::Solve(Board().Board()).moves) Move(m.from, m.to);
        ASSERT_EQ(Board().CurrentState(), LevelManager::State::Over);
    }
    /// Until the panel is open and its stars have popped.
    void OpenPanel() {
        ASSERT_TRUE(StepUntil([] {
            return Complete().CurrentShowState() == ShowState::Show &&
                   !Complete().winShow->Playing();
        }));
        Step();
    }
    int LitStars() {
        int lit = 0;
        for (auto& s : Complete().stars) lit += s->GetColor() == eng::Color::White();
        return lit;
    }
    void BackToMenu() {
        TapScreenButton("LevelCompletePanel/MenuButton");
        ASSERT_TRUE(StepUntil([] {
            return eng::SceneManager::ActiveSceneName() == "MainMenu" && !Cover().Showing();
        }));
        Step(2);
    }
    int TileStarsLit(int no) {
        int lit = 0;
        for (auto& s : Tile(no)._stars)
            lit += s->gameObject()->ActiveSelf() && s->GetColor() == eng::Color::White();
        return lit;
    }
};

TEST_F(MoveStarsFlowTest, AShortestWinEarnsThreeStarsAndAWanderingOneFewerWhileTheBestStays) {
    Play(3);
    ASSERT_TRUE(DealtKnown());
    const int shortest = BoardAdvisor::Instance()->DealtShortest();
    WinShortest();
    EXPECT_EQ(Board().MovesMade(), shortest);
    EXPECT_EQ(Board().Stars(), 3);
    OpenPanel();
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(ResourceManager::LevelStars(3), 3);
    const int coins = ResourceManager::Coins();

    // Again, with moves to and fro first: every drop counts, undone ones too.
    Play(3);
    ASSERT_TRUE(DealtKnown());
    const int margin = 2 + shortest / 10;
    int wasted = 0;
    while (wasted <= 3 * margin) {
        // A good move, taken back: one more drop made, the board as it was.
        const auto advice = solver::Advise(Board().Board());
        ASSERT_TRUE(advice.next);
        Move(advice.next->from, advice.next->to);
        TapScreenButton("GamePlayPanel/Boosters/UndoButton");
        if (ResourceManager::Undo() == 0) ResourceManager::SetUndo(2);
        wasted += 1;
    }
    WinShortest();
    EXPECT_EQ(Board().MovesMade(), shortest + wasted);
    EXPECT_EQ(Board().Stars(), 1);
    OpenPanel();
    EXPECT_EQ(LitStars(), 1);
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(Complete().stars[i]->GetColor(), LevelCompletePanel::kUnlitStar);
    EXPECT_EQ(ResourceManager::LevelStars(3), 3) << "the best grade stays";
    EXPECT_EQ(ResourceManager::Coins(), coins + 20) << "the coins of a win do not depend on it";

    BackToMenu();
    OpenGrid();
    EXPECT_EQ(TileStarsLit(3), 3);
    EXPECT_TRUE(Tile(3)._checkMark->ActiveSelf());
    EXPECT_FALSE(Tile(3)._skippedMark->ActiveSelf());
    EXPECT_FALSE(Tile(4)._stars[0]->gameObject()->ActiveSelf()) << "an open level has none";
}

TEST_F(MoveStarsFlowTest, ASkippedLevelShowsAsSkippedOnTheGridNotAsWon) {
    ResourceManager::CompleteLevel(4);
    Play(5);
    SkipLevel();
    ASSERT_TRUE(ReachGame(6));
    EXPECT_EQ(ResourceManager::LevelStars(5), kStarsSkipped);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 5);

    OpenMenu();
    OpenGrid();
    EXPECT_TRUE(Tile(5).MViewModel().Completed);
    EXPECT_TRUE(Tile(5)._skippedMark->ActiveSelf());
    EXPECT_FALSE(Tile(5)._checkMark->ActiveSelf()) << "no check: it was not won";
    EXPECT_EQ(TileStarsLit(5), 0);
    EXPECT_FALSE(Tile(5)._stars[0]->gameObject()->ActiveSelf());
    // Won before the grade was kept: the check, no stars.
    EXPECT_TRUE(Tile(4)._checkMark->ActiveSelf());
    EXPECT_FALSE(Tile(4)._skippedMark->ActiveSelf());
    EXPECT_FALSE(Tile(4)._stars[0]->gameObject()->ActiveSelf());
}

}  // namespace
