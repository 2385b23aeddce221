// The hint booster and the dead-end notice through the game screen's real buttons and taps.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "game/board/BoardAdvisor.h"
#include "game/panels/GameScreenFixture.h"
#include "game/rules/MoveStars.h"

namespace {

class HintTest : public GameScreenTest {
protected:
    static BoardAdvisor& Advisor() { return *BoardAdvisor::Instance(); }
    bool AdviceReady() {
        return StepUntilReal([] { return BoardAdvisor::Instance()->Current() != nullptr; });
    }
    void TapHint() { TapScreenButton("GamePlayPanel/Boosters/HintButton"); }
    /// Plays a shortest way from the balls as they stand, through taps.
    void FinishThroughTaps() {
        const auto answer = solver::Solve(Board().Board());
        ASSERT_TRUE(answer.solvable());
        for (auto m : answer.moves) Move(m.from, m.to);
    }
};

// A board that one careless move (holder 0 into the empty holder) makes impossible to sort.
const std::vector<std::vector<int>> kTrap = {{2, 1, 0, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {}};

TEST_F(HintTest, AHintBoughtWithCoinsOnLevel30LiftsTheBallAndPointsTheWayToTheWin) {
    ResourceManager::SetCoins(250);
    Play(30);
    ASSERT_TRUE(AdviceReady());
    const int shortest = Advisor().DealtShortest();
    ASSERT_GT(shortest, 1);

    TapHint();
    ASSERT_TRUE(OfferShows("HINT"));
    EXPECT_EQ(Offer().data->Description, "Watch a video or pay coins to see the next move");
    EXPECT_EQ(Offer().data->Coins, 100);
    EXPECT_EQ(Offer().data->Icon, OutOfHeartPanel::kIconHint);
    EXPECT_FALSE(Panel().ShownHint()) << "nothing is shown before it is paid for";
    PayWithCoins();
    EXPECT_EQ(ResourceManager::Coins(), 150);
    ASSERT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
    const solver::Move hint = *Panel().ShownHint();

    // The source holder has lifted its ball, and the arrow stands over the target holder.
    EXPECT_EQ(Board().Board().Selected(), hint.from);
    EXPECT_TRUE(Board().Holders()[std::size_t(hint.from)]->IsPending());
    ASSERT_TRUE(Panel().hintArrow->ActiveSelf());
    const Holder& target = *Board().Holders()[std::size_t(hint.to)];
    EXPECT_NEAR(Panel().hintArrow->transform().Position().x, target.transform().Position().x, 0.01);
    EXPECT_GT(Panel().hintArrow->transform().Position().y, target.transform().Position().y);
    EXPECT_TRUE(Panel().hintAnimator->GetBool("Help"));
    EXPECT_FALSE(Panel().helpPointer->ActiveSelf()) << "one arrow at a time";
    EXPECT_EQ(Board().UndoStack().size(), 0u) << "the hint makes no move itself";

    // Following it: one tap on the target drops the ball, and the way left is one shorter.
    TapHolder(hint.to);
    EXPECT_EQ(Board().UndoStack().size(), 1u);
    EXPECT_FALSE(Panel().ShownHint());
    EXPECT_FALSE(Panel().hintArrow->ActiveSelf());
    EXPECT_EQ(solver::Advise(Board().Board()).movesLeft, shortest - 1);

    FinishThroughTaps();
    EXPECT_EQ(Board().CurrentState(), LevelManager::State::Over);
    EXPECT_EQ(Board().MovesMade(), shortest);
}

TEST_F(HintTest, AHintPaidByVideoIsShownAndAnotherTapEndsIt) {
    ResourceManager::SetCoins(0);
    PlayBoard({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 8);
    TapHint();
    ASSERT_TRUE(OfferShows("HINT"));
    PayWithVideo();
    ASSERT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
    const solver::Move hint = *Panel().ShownHint();
    // Tapping the lifted holder puts the ball back: the hint is over, nothing was moved.
    TapHolder(hint.from);
    EXPECT_FALSE(Board().Board().Selected());
    EXPECT_FALSE(Panel().ShownHint());
    EXPECT_FALSE(Panel().hintArrow->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), 0);
}

TEST_F(HintTest, ACarelessMoveBringsTheCalmNoticeAndUndoTakesItAway) {
    ResourceManager::SetCoins(100);
    PlayBoard(kTrap, 9);
    ASSERT_TRUE(AdviceReady());
    EXPECT_FALSE(Panel().DeadEndShowing()) << "the board as dealt can be sorted";

    Move(0, 3);
    ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
    EXPECT_EQ(Panel().deadEndText->GetText(), GamePlayPanel::kDeadEndText);
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf()) << "nothing that blocks play";
    Step(20);
    float brightest = 0;
    for (int i = 0; i < 60; ++i, Step())
        for (auto& glow : Panel().deadEndGlows) brightest = std::max(brightest, glow->GetColor().a);
    EXPECT_GT(brightest, 0.3f) << "UNDO and TUBE glow";

    // The hint on a lost board says the same, for nothing.
    TapHint();
    EXPECT_FALSE(OfferShows("HINT"));
    EXPECT_TRUE(Panel().DeadEndShowing());
    EXPECT_EQ(ResourceManager::Coins(), 100);

    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    EXPECT_FALSE(Panel().DeadEndShowing()) << "the notice goes with the move it was about";
    ASSERT_TRUE(AdviceReady());
    EXPECT_EQ(Advisor().Current()->verdict, solver::Verdict::Solvable);
    Step(5);
    EXPECT_FALSE(Panel().DeadEndShowing());
    for (auto& glow : Panel().deadEndGlows) EXPECT_EQ(glow->GetColor().a, 0.f);
}

// Holds every search of the advisor back until Release, so that what the game does while a
// search runs can be seen frame by frame; then the real search runs.
class HeldSearch {
public:
    BoardAdvisor::SearchWork Work() const {
        return [state = state_](const Board& board, std::size_t budget, std::stop_token stop) {
            {
                // A stop wakes the wait through a callback: the stop-token overload of wait
                // copies the token, which the optimiser misreads as a use after free.
                std::stop_callback wakeOnStop(stop, [&] {
                    std::lock_guard lock(state->mutex);
                    state->wake.notify_all();
                });
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&] { return state->released || stop.stop_requested(); });
            }
            return solver::Advise(board, budget, stop);
        };
    }
    void Release() {
        {
            std::lock_guard lock(state_->mutex);
            state_->released = true;
        }
        state_->wake.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable_any wake;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A hint paid for while the search still runs, on balls that turn out lost, costs nothing:
// the notice says why, the coins come back, and after a video the next hint is free.
TEST_F(HintTest, AHintPaidForBeforeTheBoardIsKnownLostGivesThePriceBack) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "coins");
        ResourceManager::SetCoins(100);
        PlayBoard(kTrap, 12);
        ASSERT_TRUE(AdviceReady());
        HeldSearch held;
        Advisor().SetSearchWork(held.Work());
        Move(0, 3);  // the careless move; its search is held back
        Step(5);
        ASSERT_TRUE(Advisor().Searching());
        ASSERT_FALSE(Panel().DeadEndShowing());

        TapHint();
        ASSERT_TRUE(OfferShows("HINT"));
        if (video)
            PayWithVideo();
        else
            PayWithCoins();
        Step(5);
        EXPECT_EQ(ResourceManager::Coins(), video ? 100 : 0);
        EXPECT_FALSE(Panel().ShownHint());
        EXPECT_FALSE(Panel().DeadEndShowing()) << "nothing is known yet";

        held.Release();
        ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
        EXPECT_EQ(Panel().deadEndText->GetText(), GamePlayPanel::kDeadEndText);
        EXPECT_EQ(ResourceManager::Coins(), 100) << "what the hint cost is back";

        // Coins given back buy nothing more; a video watched for nothing makes the next free.
        TapScreenButton("GamePlayPanel/Boosters/UndoButton");
        ASSERT_TRUE(AdviceReady());
        TapHint();
        EXPECT_EQ(OfferShows("HINT"), !video);
        if (video) {
            EXPECT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
            EXPECT_EQ(ResourceManager::Coins(), 100);
        } else {
            Offer().Hide();
        }
    }
}

TEST_F(HintTest, AnExtraTubeAlsoEndsTheNotice) {
    ResourceManager::SetCoins(100);
    PlayBoard(kTrap, 9);
    Move(0, 3);
    ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
    TapScreenButton("GamePlayPanel/Boosters/AddTubeButton");
    PayWithCoins();
    ASSERT_TRUE(AdviceReady());
    EXPECT_EQ(Advisor().Current()->verdict, solver::Verdict::Solvable);
    Step();
    EXPECT_FALSE(Panel().DeadEndShowing());
}

TEST_F(HintTest, ASearchOverItsBudgetSaysNothingAndAPaidHintThatFoundNothingIsFreeNextTime) {
    ResourceManager::SetCoins(100);
    PlayBoard(kTrap, 11);
    ASSERT_TRUE(AdviceReady());
    Advisor().SetStateBudget(3);
    Move(1, 3);  // a legal move, into the empty holder
    ASSERT_TRUE(AdviceReady());
    EXPECT_EQ(Advisor().Current()->verdict, solver::Verdict::GaveUp);
    Step(30);
    EXPECT_FALSE(Panel().DeadEndShowing()) << "an unfinished search never says lost";

    TapHint();
    ASSERT_TRUE(OfferShows("HINT"));
    PayWithCoins();
    Step();
    ASSERT_TRUE(Panel().DeadEndShowing());
    EXPECT_EQ(Panel().deadEndText->GetText(), GamePlayPanel::kNoHintText);
    EXPECT_EQ(ResourceManager::Coins(), 0);

    // With room to search again and the balls moved, the owed hint comes without an offer.
    Advisor().SetStateBudget(solver::kAdviceStateBudget);
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    ASSERT_TRUE(AdviceReady());
    TapHint();
    EXPECT_FALSE(OfferShows("HINT"));
    ASSERT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
    EXPECT_FALSE(Panel().DeadEndShowing());
}

// The help shows the holder of the next move of a shortest solution on the first level, and
// only the HINT booster's glow on every other; the setting turns both off.
TEST_F(HintTest, TheHelpPointsAtTheSolversMoveOnLevelOneAndAtHintElsewhere) {
    struct Case {
        int level;
        bool helpOn;
        bool pointer, glow;
    } cases[] = {{1, true, true, false},
                 {10, true, false, true},
                 {1, false, false, false},
                 {10, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.helpOn ? "" : ", help off"));
        PrefManager::Set(keys::ShowHelp, c.helpOn);
        PlayBoard({{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, c.level);
        ASSERT_TRUE(AdviceReady());
        const solver::Advice advice = *Advisor().Current();
        ASSERT_TRUE(advice.next);
        Step(200);  // past the help's delay
        ASSERT_TRUE(Panel().isHelp);
        EXPECT_EQ(Panel().helpPointer->ActiveSelf(), c.pointer);
        EXPECT_EQ(Panel().hintGlow->GetColor().a > 0.05f, c.glow);
        if (c.pointer) {
            const Holder& from = *Board().Holders()[std::size_t(advice.next->from)];
            EXPECT_NEAR(Panel().helpPointer->transform().Position().x,
                        from.GetBallPosition(from.MaxBalls()).x, 0.01f)
                << "over the holder the shortest solution moves from";
        }
    }
}

// The counter over the boosters shows the moves made and, once the level's shortest way is
// known, the most moves for three and for two stars; the notice takes its place.
TEST_F(HintTest, TheMoveCounterShowsTheMovesAndTheStarGoals) {
    PlayBoard(kTrap, 9);
    ASSERT_TRUE(StepUntilReal([this] { return Advisor().DealtShortest() >= 0; }));
    Step();
    const int shortest = Advisor().DealtShortest();
    ASSERT_TRUE(Panel().moveCounter->ActiveSelf());
    EXPECT_EQ(Panel().movesTxt->GetText(), "MOVES 0");
    ASSERT_TRUE(Panel().starGoals->ActiveSelf());
    EXPECT_EQ(Panel().threeStarsTxt->GetText(), std::to_string(MovesForStars(3, shortest)));
    EXPECT_EQ(Panel().twoStarsTxt->GetText(), std::to_string(MovesForStars(2, shortest)));

    Move(1, 3);
    Step();
    EXPECT_EQ(Panel().movesTxt->GetText(), "MOVES 1");
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    Step();
    EXPECT_EQ(Panel().movesTxt->GetText(), "MOVES 1") << "a taken-back move still counts";

    Move(0, 3);  // the careless move
    ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
    Step();
    EXPECT_FALSE(Panel().moveCounter->ActiveSelf()) << "the notice has the place";
}

}  // namespace
