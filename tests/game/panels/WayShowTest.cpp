// SHOW through the game screen's real buttons, taps and keys: the way it plays, the board put
// back, pause and step, and what it costs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Input.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/WayShow.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/WayShowPanel.h"
#include "game/rules/BoardCode.h"
#include "game/rules/Deal.h"

namespace {

/// Everything SHOW must leave as it found: each holder's ball objects in order, the lifted
/// holder, the board value, the undo stack, the moves and the stars.
struct Scene {
    std::vector<std::vector<const Ball*>> balls;
    std::vector<bool> lifted;
    std::vector<LevelColumn> columns;
    std::vector<solver::Move> drops;
    std::size_t undo = 0;
    int moves = 0, stars = 0;
    LevelManager::State state{};

    static Scene Of(const LevelManager& board) {
        Scene s;
        for (const auto& h : board.Holders()) {
            std::vector<const Ball*> in;
            for (const auto& b : h->Balls()) in.push_back(b.Get());
            s.balls.push_back(in);
            s.lifted.push_back(h->IsPending());
        }
        s.columns = board.Board().Columns();
        s.drops = board.Board().Drops();
        s.undo = board.UndoStack().size();
        s.moves = board.MovesMade();
        s.stars = board.Stars();
        s.state = board.CurrentState();
        return s;
    }
    bool operator==(const Scene&) const = default;
};

/// The colours the holders show, bottom first.
std::vector<std::vector<int>> Shown(const LevelManager& board) {
    std::vector<std::vector<int>> out;
    for (const auto& h : board.Holders()) {
        std::vector<int> ids;
        for (const auto& b : h->Balls()) ids.push_back(b->GroupId());
        out.push_back(ids);
    }
    return out;
}

std::vector<std::vector<int>> Columns(const Board& board) {
    std::vector<std::vector<int>> out;
    for (const auto& c : board.Columns()) out.push_back(c.values);
    return out;
}

// Holder 1's top ball into the empty holder loses it.
const std::vector<std::vector<int>> kTrap = {{2, 2, 1, 0}, {0, 0, 1, 2}, {2, 1, 0, 1}, {}};

class WayShowTest : public GameScreenTest {
protected:
    void TearDown() override {
        MainMenu::BoardCodeEntry::SetPending({});
        GameScreenTest::TearDown();
    }
    static WayShow& Show() { return *WayShow::Instance(); }
    static WayShowPanel& Way() { return *WayShowPanel::Instance(); }
    bool Playing() {
        return StepUntilReal([] { return Show().CurrentPhase() == WayShow::Phase::Playing; });
    }
    /// Waits for the search to end; then the offer shows, or (already paid) the way plays.
    bool Offered() {
        StepUntilReal([] { return Show().CurrentPhase() != WayShow::Phase::Searching; });
        Step();
        return OfferShows("SHOW THE WAY");
    }
    /// Runs frames until the show has put the board back.
    bool PlayedToTheEnd() {
        return StepUntil([] { return Show().CurrentPhase() == WayShow::Phase::Idle; }, 60 * 120);
    }
    void TapControl(const std::string& name) {
        TapScreenButton("GamePlayPanel/WayControls/" + name);
    }
    void TapShowOnNotice() { TapScreenButton("GamePlayPanel/DeadEndNotice/ShowButton"); }
    void TapShowOnWinPanel() {
        eng::ui::EventSystem::Raycast({0, 0});
        Tap(Complete().gameObject()->Find("ShowButton")->GetComponent<eng::ui::Button>());
    }
    void Key(eng::KeyCode k) {
        eng::Input::FeedKeyDown(k);
        Step();
        eng::Input::FeedKeyUp(k);
        Step();
    }
    /// Plays `kTrap` into its dead end and waits for the notice.
    void IntoTheDeadEnd() {
        PlayBoard(kTrap, 9);
        Move(1, 3);
        ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
        ASSERT_TRUE(Panel().deadEndShow->ActiveInHierarchy());
    }
};

TEST_F(WayShowTest, FromTheWinPanelItPlaysAShortestSolutionFromTheStartAndPutsTheBoardBack) {
    ResourceManager::SetCoins(250);
    Play(30);
    ASSERT_TRUE(StepUntilReal([] { return BoardAdvisor::Instance()->DealtShortest() > 0; }));
    const int shortest = BoardAdvisor::Instance()->DealtShortest();
    WinAndOpenPanel();
    const int coins = ResourceManager::Coins();
    const Scene before = Scene::Of(Board());

    TapShowOnWinPanel();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Offer().data->Coins, 100);
    EXPECT_EQ(Offer().data->Description, "Watch a video or pay coins to see every move to the win");
    PayWithCoins();
    EXPECT_EQ(ResourceManager::Coins(), coins - 100);
    ASSERT_TRUE(Playing());
    EXPECT_FALSE(Complete().gameObject()->ActiveSelf()) << "the panel stands aside";
    EXPECT_TRUE(Way().controls->ActiveSelf());

    // The way: as long as the level's optimum, and a win when replayed on the level.
    const solver::Way way = *Show().Result();
    EXPECT_EQ(way.takeBacks, 0);
    EXPECT_EQ(int(way.steps.size()), shortest);
    EXPECT_TRUE(solver::ReplayWins(Board().Level(), way.steps, kHolderCapacity));
    // The holders show the start first, then each move in turn.
    ::Board expected = Board().StartBoard();
    EXPECT_EQ(Shown(Board()), Columns(expected));
    int seen = 0;
    while (Show().CurrentPhase() == WayShow::Phase::Playing && Show().Played() < Show().Total()) {
        Step();
        for (; seen < Show().Played(); ++seen) expected.Move(way.steps[std::size_t(seen)]);
        EXPECT_EQ(Shown(Board()), Columns(expected)) << "after move " << seen;
    }
    EXPECT_EQ(seen, shortest);
    EXPECT_TRUE(expected.IsSorted());

    ASSERT_TRUE(PlayedToTheEnd());
    Step();
    EXPECT_EQ(Scene::Of(Board()), before) << "the board as it was";
    EXPECT_TRUE(Complete().gameObject()->ActiveSelf()) << "the panel is back";
    EXPECT_FALSE(Way().controls->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), coins - 100);
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 30) << "the progress is the win's";
}

// The free boards' win panels (a brought board's, the daily's) share their foot: SHOW there
// plays the board from its start too, and a video pays for it.
TEST_F(WayShowTest, ABroughtBoardsWinPanelShowsTheWayFromItsStartPaidByAVideo) {
    ResourceManager::SetCoins(0);
    const std::string code = boardcode::Write(deal::DealLevel(44, 6, 2));
    MainMenu::BoardCodeEntry::SetPending(code);
    OpenMenu();
    ASSERT_TRUE(StepUntil([] {
        return eng::SceneManager::ActiveSceneName() == "Main" && LevelManager::Instance() &&
               !Cover().Showing();
    }));
    ASSERT_TRUE(StepUntilReal([] { return BoardAdvisor::Instance()->DealtShortest() > 0; }));
    const int shortest = BoardAdvisor::Instance()->DealtShortest();
    Win();
    ShowHidable& panel = *Game::UIManager::Instance()->_levelCompletePanel.Get();
    ASSERT_TRUE(StepUntil([&] { return panel.CurrentShowState() == ShowState::Show; }));
    Step();
    const Scene before = Scene::Of(Board());

    TapScreenButton("CodeCompletePanel/ShowButton");
    ASSERT_TRUE(Offered());
    PayWithVideo();
    ASSERT_TRUE(Playing());
    EXPECT_FALSE(panel.gameObject()->ActiveSelf());
    EXPECT_EQ(int(Show().Result()->steps.size()), shortest);
    EXPECT_EQ(Shown(Board()), Columns(Board().StartBoard()));
    ASSERT_TRUE(PlayedToTheEnd());
    Step();
    EXPECT_EQ(Scene::Of(Board()), before);
    EXPECT_TRUE(panel.gameObject()->ActiveSelf());
    EXPECT_EQ(ResourceManager::Coins(), 0);
}

// A level of the catalogue already won or skipped shows SHOW at the move counter's end while
// it is played again: the way from its start, whatever has been played since.
TEST_F(WayShowTest, ALevelWonOrSkippedBeforeShowsTheWayFromItsStartInPlay) {
    struct Case {
        const char* what;
        bool won, skipped;
    } cases[] = {{"never passed", false, false}, {"won", true, false}, {"skipped", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.won) Economy::Win(12, 2);
        if (c.skipped) ResourceManager::RecordSkip(12);
        ResourceManager::SetCoins(100);
        Play(12);
        EXPECT_EQ(Panel().replayShow->ActiveInHierarchy(), c.won || c.skipped);
        if (!c.won && !c.skipped) continue;
        ASSERT_TRUE(StepUntilReal([] { return BoardAdvisor::Instance()->DealtShortest() > 0; }));
        const auto way = solver::Solve(Board().Board());
        Move(way.moves[0].from, way.moves[0].to);  // one move in: the way still starts at the start
        const Scene before = Scene::Of(Board());
        TapScreenButton("GamePlayPanel/MoveCounter/ShowButton");
        ASSERT_TRUE(Offered());
        PayWithCoins();
        ASSERT_TRUE(Playing());
        EXPECT_EQ(Shown(Board()), Columns(Board().StartBoard()));
        EXPECT_EQ(int(Show().Result()->steps.size()), BoardAdvisor::Instance()->DealtShortest());
        ASSERT_TRUE(PlayedToTheEnd());
        Step();
        EXPECT_EQ(Scene::Of(Board()), before);
        EXPECT_EQ(ResourceManager::Coins(), 0);
        EXPECT_EQ(Board().CurrentState(), LevelManager::State::Playing);
    }
}

// A hint's arrow pointed at a tube while the way moved the balls under it.
TEST_F(WayShowTest, AHintShownEndsWhenAWayPlaysAndItsBallIsLiftedAgainAfter) {
    Economy::Win(12, 3);
    ResourceManager::SetCoins(200);
    Play(12);
    ASSERT_TRUE(StepUntilReal([] { return BoardAdvisor::Instance()->Current(); }));
    TapScreenButton("GamePlayPanel/Boosters/HintButton");
    ASSERT_TRUE(OfferShows("HINT"));
    PayWithCoins();
    ASSERT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
    const Scene before = Scene::Of(Board());
    TapScreenButton("GamePlayPanel/MoveCounter/ShowButton");
    ASSERT_TRUE(Offered());
    PayWithCoins();
    ASSERT_TRUE(Playing());
    Step(2);
    EXPECT_FALSE(Panel().hintArrow->ActiveSelf()) << "no arrow over the moving balls";
    TapControl("DoneButton");
    Step(2);
    EXPECT_EQ(Scene::Of(Board()), before) << "the hint's ball lifted again";
    EXPECT_FALSE(Panel().hintArrow->ActiveSelf());
}

TEST_F(WayShowTest, OnADeadEndPauseStepAndDoneByTapsAndKeysThenTheBoardIsAsItWas) {
    ResourceManager::SetCoins(100);
    ASSERT_NO_FATAL_FAILURE(IntoTheDeadEnd());
    const Scene before = Scene::Of(Board());
    const std::vector<std::vector<int>> lost = Shown(Board());

    TapShowOnNotice();
    ASSERT_TRUE(Offered());
    PayWithCoins();
    ASSERT_TRUE(Playing());
    const solver::Way way = *Show().Result();
    EXPECT_EQ(way.takeBacks, 1);
    EXPECT_EQ(way.steps.front().from, 3) << "the careless drop goes back first";
    EXPECT_EQ(way.steps.front().to, 1);
    EXPECT_FALSE(
        ScreenButton("GamePlayPanel/Boosters/UndoButton")->gameObject()->ActiveInHierarchy())
        << "the boosters stand aside";

    // Paused before its first move: frames pass and nothing moves.
    TapControl("PauseButton");
    EXPECT_TRUE(Show().Paused());
    Step(200);
    EXPECT_EQ(Show().Played(), 0);
    EXPECT_EQ(Shown(Board()), lost);
    EXPECT_EQ(Way().pauseLabel->GetText(), "PLAY");
    EXPECT_EQ(Way().caption->GetText(), "PAUSED: TAKE BACK 1 OF 1");

    // STEP plays one move and stays paused.
    TapControl("StepButton");
    EXPECT_EQ(Show().Played(), 1);
    Step(120);
    EXPECT_EQ(Show().Played(), 1);
    EXPECT_EQ(Board().Holders()[3]->Balls().size(), 0u) << "the ball went back";
    EXPECT_EQ(Board().Holders()[1]->Balls().size(), 4u);
    // The keys: Enter (or the right arrow) steps, Space plays on.
    Key(eng::KeyCode::RightArrow);
    EXPECT_EQ(Show().Played(), 2);
    EXPECT_EQ(Way().caption->GetText(),
              "PAUSED: MOVE 1 OF " + std::to_string(way.SolutionLength()));
    Key(eng::KeyCode::Space);
    EXPECT_FALSE(Show().Paused());
    EXPECT_TRUE(StepUntil([] { return Show().Played() == 3; }, 120)) << "playing on";
    // The taps never reach the board meanwhile.
    TapHolder(0);
    EXPECT_FALSE(Board().Board().Selected());

    // Esc ends it at once; the board is the lost one again, notice and all.
    eng::Input::FeedKeyDown(eng::KeyCode::Escape);
    Key(eng::KeyCode::Back);
    EXPECT_EQ(Show().CurrentPhase(), WayShow::Phase::Idle);
    Step(2);
    EXPECT_EQ(Scene::Of(Board()), before);
    EXPECT_EQ(Shown(Board()), lost);
    EXPECT_TRUE(Panel().DeadEndShowing());
    EXPECT_TRUE(
        ScreenButton("GamePlayPanel/Boosters/UndoButton")->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(ScreenButton("GamePlayPanel/SkipButton")->gameObject()->ActiveInHierarchy());

    // The board plays on as before: UNDO takes the careless drop back.
    TapScreenButton("GamePlayPanel/Boosters/UndoButton");
    EXPECT_EQ(Board().UndoStack().size(), 0u);
    EXPECT_EQ(Columns(Board().Board()), kTrap);
}

// The price is the hint's rule: the first SHOW on a board costs the hint's price, then SHOW is
// free on that board; a hint bought there does not count; short of coins, the usual offer
// instead and nothing taken; a search that finds nothing takes nothing either.
TEST_F(WayShowTest, WhatItCosts) {
    struct Case {
        const char* what;
        int coins;
        bool hintFirst, showBefore;
        bool offered;
        int coinsAfter;
        bool plays;
    } cases[] = {
        {"the first SHOW on a board", 250, false, false, true, 150, true},
        {"a second SHOW on the same board", 250, false, true, false, 150, true},
        {"after a hint", 250, true, false, true, 50, true},
        {"with no coins", 0, false, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResourceManager::SetCoins(c.coins);
        ASSERT_NO_FATAL_FAILURE(IntoTheDeadEnd());
        if (c.hintFirst) {
            // A hint bought at the last board that could be sorted.
            TapScreenButton("GamePlayPanel/Boosters/UndoButton");
            ASSERT_TRUE(StepUntilReal([] { return BoardAdvisor::Instance()->Current(); }));
            TapScreenButton("GamePlayPanel/Boosters/HintButton");
            ASSERT_TRUE(OfferShows("HINT"));
            PayWithCoins();
            ASSERT_TRUE(StepUntilReal([this] { return Panel().ShownHint().has_value(); }));
            TapHolder(Panel().ShownHint()->from);  // the ball back down
            Move(1, 3);
            ASSERT_TRUE(StepUntilReal([this] { return Panel().DeadEndShowing(); }));
        }
        if (c.showBefore) {
            TapShowOnNotice();
            ASSERT_TRUE(Offered());
            PayWithCoins();
            ASSERT_TRUE(Playing());
            TapControl("DoneButton");
            Step();
        }
        const int before = ResourceManager::Coins();
        TapShowOnNotice();
        EXPECT_EQ(Offered(), c.offered);
        if (c.offered) {
            EXPECT_EQ(Offer().data->Coins, Economy::ShowPrice(false));
            PayWithCoins();
        }
        if (c.coins == 0) {
            EXPECT_TRUE(OfferShows("FREE COINS")) << "the usual offer instead";
            TapOffer(
                Offer().gameObject()->Find("Frame/CloseButton")->GetComponent<eng::ui::Button>());
        }
        Step();
        EXPECT_EQ(Show().CurrentPhase() == WayShow::Phase::Playing, c.plays);
        EXPECT_EQ(ResourceManager::Coins(), c.coinsAfter);
        if (c.showBefore) {
            EXPECT_EQ(ResourceManager::Coins(), before);
        }
        if (c.plays) TapControl("DoneButton");
        Step(2);
    }
}

TEST_F(WayShowTest, ASearchThatFindsNothingChargesNothingAndSaysSo) {
    ResourceManager::SetCoins(250);
    ASSERT_NO_FATAL_FAILURE(IntoTheDeadEnd());
    Show().stateBudget = 3;
    TapShowOnNotice();
    ASSERT_TRUE(StepUntilReal([] {
        return Way().line->ActiveSelf() && Way().caption->GetText() == WayShowPanel::kFailedText;
    }));
    EXPECT_FALSE(OfferShows("SHOW THE WAY"));
    EXPECT_EQ(ResourceManager::Coins(), 250);
    EXPECT_NE(Show().CurrentPhase(), WayShow::Phase::Playing);
    Step(int(60 * WayShowPanel::kFailedSeconds) + 5);
    EXPECT_FALSE(Way().line->ActiveSelf()) << "the line goes after a while";
}

}  // namespace
