/*
 * Loads the real Main scene and plays it through screen taps, then checks the board's state, the
 * effects, the tube skins and the camera fit. Open hands the level data to the GameManager before
 * it loads the scene, and the tests then work on the LevelManager instance they get back. Tap and
 * Move turn holders into screen points, so moves go in as touches and not as direct calls on the
 * board.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleBurst.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Solver.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"

namespace {

class MainSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Audio::SetBackend(nullptr);
        RegisterGameScenes();
    }
    // The scenes are cleared while the engine fixture is still up, so the base teardown has to
    // come last.
    void TearDown() override {
        eng::SceneManager::Clear();
        EngineTest::TearDown();
    }
    // Puts a board of the given columns on screen, each listed from the bottom ball to the top
    // one. Every call loads the scene anew, so holders, camera and board pointers from an earlier
    // call must be fetched again.
    LevelManager* Open(std::vector<std::vector<int>> columns, int no = 5) {
        ::LoadGameData data{GameMode::Easy, {}, no};
        data.Level.no = 1;
        for (auto& c : columns) data.Level.map.push_back(LevelColumn{std::move(c)});
        Korvane::GameManager::SetLoadGameData(data);
        eng::SceneManager::LoadSceneNow("Main");
        return LevelManager::Instance();
    }
    // Aims four ball radii above the holder's origin, in the holder's own space, so the touch
    // lands on the tube's body whatever its place on screen.
    void Tap(const Holder& h) {
        const auto s = eng::Camera::Main()->WorldToScreenPoint(
            h.transform().TransformPoint({0, 4 * h.BallRadius(), 0}));
        TapScreen({s.x, s.y});
    }
    // The first tap lifts the ball of the source tube and the second drops it on the target. An
    // index outside the board throws through at().
    void Move(LevelManager* board, solver::Move m) {
        Tap(*board->Holders().at(std::size_t(m.from)));
        Tap(*board->Holders().at(std::size_t(m.to)));
    }
    // Counts root objects only, leaving out those inactive or already being destroyed, so a
    // finished effect that still lingers is not taken for a live one.
    int Live(const std::string& name) {
        int n = 0;
        for (auto& r : World().Roots())
            if (r->Name() == name && !r->IsDestroying() && r->ActiveSelf()) ++n;
        return n;
    }
};

TEST_F(MainSceneTest, ShippedLevelPlaysToItsWinThroughTaps) {
    OpenGameSceneOnLevel(1);
    auto* board = LevelManager::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->Holders().empty());
    const auto solution = solver::Solve(board->Level());
    ASSERT_EQ(solution.verdict, solver::Verdict::Solvable);
    int raised = 0;
    const auto token = LevelManager::LevelCompleted().Subscribe([&] { ++raised; });
    for (auto m : solution.moves) Move(board, m);
    // The handler holds a reference to the local counter, so it is removed before the test's scope
    // ends.
    LevelManager::LevelCompleted().Unsubscribe(token);
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Over);
    EXPECT_EQ(raised, 1);
    // Each solver move must leave one undo entry; a tap pair that the board refused would make the
    // stack shorter than the solution.
    EXPECT_EQ(int(board->UndoStack().size()), int(solution.moves.size()));
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 1);
}

// Four equal balls complete a tube. The 1 on top of holder 0 joins the three in holder 2, which
// leaves 0, 0, 0 behind; the single 0 of holder 1 then makes the second full tube and ends the
// level.
TEST_F(MainSceneTest, CompletedHolderSparklesAndTheWinThrowsConfetti) {
    auto* board = Open({{0, 0, 0, 1}, {0}, {1, 1, 1}});
    Tap(*board->Holders()[0]);
    Tap(*board->Holders()[2]);  // completes holder 2 with 1s
    Step(12);
    EXPECT_EQ(Live("HolderEffect"), 1);
    ASSERT_EQ(board->CurrentState(), LevelManager::State::Playing);
    Tap(*board->Holders()[1]);
    Tap(*board->Holders()[0]);  // completes holder 0 with 0s: the win
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Over);
    Step(12);
    ASSERT_EQ(Live("WinEffect"), 1);
    auto* confetti = World().Find("WinEffect")->GetComponent<eng::ParticleBurst>();
    EXPECT_TRUE(confetti->IsAlive());
    int played = 0;
    for (auto& p : eng::Audio::Recording()->History()) played += p.clip == "win";
    EXPECT_EQ(played, 1);
}

TEST_F(MainSceneTest, TubeLookFollowsTheHolderSkin) {
    ResourceManager::SetContainer(6);
    auto* board = Open({{1}, {}});
    for (auto& h : board->Holders()) {
        int shown = -1, active = 0;
        for (std::size_t i = 0; i < h->holders.size(); ++i)
            if (h->holders[i]->ActiveSelf()) {
                shown = int(i);
                ++active;
            }
        EXPECT_EQ(active, 1);
        // The skin number wraps round the looks a holder has: with four looks, skin 6 would show
        // look 2.
        EXPECT_EQ(shown, 6 % int(h->holders.size()));
    }
}

TEST_F(MainSceneTest, EveryBoardSizeFitsTheScreenAndTheBackgroundCoversIt) {
    auto* camera = [&] {
        Open({});
        return eng::Camera::Main();
    }();
    ASSERT_NE(camera, nullptr);
    for (int n = 1; n <= 16; ++n) {
        // Each column holds one ball of each of four colours, so every tube is full and every
        // colour comes n times.
        std::vector<std::vector<int>> columns(std::size_t(n), std::vector<int>{0, 1, 2, 3});
        auto* board = Open(columns);
        auto* cam = eng::Camera::Main();
        // The orthographic size is half the visible height, and the aspect turns it into half the
        // width: 5 at an aspect of 0.5 gives 2.5. The checks below measure from the world's
        // origin.
        const float halfH = cam->OrthographicSize(), halfW = halfH * cam->Aspect();
        for (auto& h : board->Holders()) {
            // The whole tube and the hover point of a lifted ball are on screen.
            const auto base = h->transform().Position();
            const auto top = h->PendingPoint();
            EXPECT_GT(base.x - 0.6f, -halfW) << n;
            EXPECT_LT(base.x + 0.6f, halfW) << n;
            EXPECT_GT(base.y - 0.3f, -halfH) << n;
            EXPECT_LT(top.y + h->BallRadius(), halfH) << n;
        }
        eng::Vec2 centre, size;
        World().Find("Background")->GetComponent<eng::SpriteRenderer>()->WorldBounds(centre, size);
        EXPECT_GE(size.x, 2 * halfW) << n << " holders";
        EXPECT_GE(size.y, 2 * halfH) << n << " holders";
    }
}

}  // namespace
