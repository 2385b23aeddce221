// The board on the largest shipped level, headless and without drawing: one frame of the game
// scene with every ball gliding, and LoadLevel building its holders and balls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

namespace {

// Opens the game scene on the largest level for a benchmark. The order matters: the resource store
// must exist before Largest can read its levels, and the level must be set before the scene is
// loaded. One frame then runs before a benchmark touches the board.
struct Game {
    std::unique_ptr<eng::App> app;

    Game() {
        eng::Screen::SetSize(1080, 1920);
        eng::AppOptions quiet;
        quiet.logToConsole = false;
        app = std::make_unique<eng::App>(quiet);
        RegisterGameScenes();
        auto* store = eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        Korvane::GameManager::SetLoadGameData({GameMode::Expert, Largest(*store), 1});
        eng::SceneManager::LoadSceneNow(MainScene::kName);
        app->Frame(1.0 / 60);
    }
    // This body runs before the app member is destroyed, so the scenes are cleared while the app
    // still exists.
    ~Game() { eng::SceneManager::Clear(); }

    // Size is the number of entries in the level's map, reported below as holders. Only a strictly
    // larger level replaces the best, so of sizes 9, 14, 14 the first 14 is kept; with no levels
    // the result is a default Level.
    static Level Largest(const ResourceManager& store) {
        Level best;
        for (int m = 0; m < kGameModeCount; ++m)
            for (const Level& l : store.LevelsOf(GameMode(m)))
                if (l.map.size() > best.map.size()) best = l;
        return best;
    }
};

void BM_BoardFrameAllBallsGliding(benchmark::State& state) {
    Game game;
    auto* board = LevelManager::Instance();
    // Back-and-forth paths of 4096 legs keep every ball gliding for the whole run: a leg takes
    // 7 frames here (each ends in the frame the next begins), and the run is 25,000 frames.
    int balls = 0;
    for (auto& h : board->Holders())
        for (auto& b : h->Balls()) {
            const eng::Vec2 home = b->transform().Position().XY();
            std::vector<eng::Vec2> path;
            // Even steps aim one unit above home and odd steps at home itself, so no leg has zero
            // length, and the last one (4095) ends at home.
            for (int i = 0; i < 4096; ++i) path.push_back(home + eng::Vec2{0, i % 2 ? 0.f : 1.f});
            b->Move(path);
            ++balls;
        }
    for (auto _ : state) game.app->Frame(1.0 / 60);
    // Checks the measurement itself: all balls got paths of the same shape and length, so if this
    // one no longer moves in an extra frame, some timed frames may have had still balls.
    const Ball* probe = board->Holders().front()->TopBall();
    const eng::Vec3 before = probe->transform().Position();
    game.app->Frame(1.0 / 60);
    if (probe->transform().Position() == before)
        state.SkipWithError("the glides ended before the run did");
    state.counters["holders"] = double(board->Holders().size());
    state.counters["balls"] = balls;
}
// The count is fixed because the paths are finite; a count chosen by the library could outlast
// them.
BENCHMARK(BM_BoardFrameAllBallsGliding)->Unit(benchmark::kMicrosecond)->Iterations(25000);

void BM_LoadLevelLargestBoard(benchmark::State& state) {
    Game game;
    auto* camera = eng::Camera::Main();
    const ::LoadGameData data = Korvane::GameManager::LoadGameData();
    for (auto _ : state) {
        state.PauseTiming();
        auto* go = eng::GameObject::Create("Board");
        // The object is made inactive before the component is added, so start-up waits until the
        // setters below have supplied the camera, prefabs and level.
        go->SetActive(false);
        auto* board = go->AddComponent<LevelManager>();
        board->SetMinXDistanceBetweenHolders(2.1f);
        board->SetCamera(camera);
        board->SetHolderPrefab(MainScene::MakeHolder);
        board->SetBallPrefab(MainScene::MakeBall);
        board->SetLevel(data.GameMode, data.Level, data.No);
        state.ResumeTiming();
        go->SetActive(true);  // start-up: LoadLevel
        state.PauseTiming();
        // Untimed clean-up, so boards do not pile up between iterations. Balls go before their
        // holder and holders before the board, because each list is reached through its owner.
        for (auto& h : board->Holders()) {
            for (auto& b : h->Balls()) eng::DestroyImmediate(b->gameObject());
            eng::DestroyImmediate(h->gameObject());
        }
        eng::DestroyImmediate(go);
        // The timer must be running again when the iteration ends, to match the pause at the top
        // of the next.
        state.ResumeTiming();
    }
    state.counters["holders"] = double(data.Level.map.size());
}
BENCHMARK(BM_LoadLevelLargestBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
