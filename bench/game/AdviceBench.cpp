// The solver in the player's hands: the hint's and the dead-end notice's search (one search
// serves both) on every shipped level's start and on boards ten moves in, and the frame time
// of the game scene while such a search runs beside it. Targets: every search well inside a
// second on a desktop core; no frame over the 16.7 ms budget while a search runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Board.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "game/rules/Solver.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Level> Shipped() {
    std::vector<Level> out;
    for (const LevelText& file : ShippedLevelTexts())
        for (const Level& l : ParseLevelGroup(file.text, file.name).levels) out.push_back(l);
    return out;
}

// Ten legal moves chosen by a fixed sequence, never straight back: a board as a player might
// leave it.
Board TenMovesIn(Board board, std::uint32_t seed) {
    std::optional<solver::Move> last;
    for (int k = 0; k < 10; ++k) {
        std::vector<solver::Move> legal;
        for (int i = 0; i < board.Count(); ++i)
            for (int j = 0; j < board.Count(); ++j)
                if (i != j && board.CanMove({i, j}) && !(last && last->from == j && last->to == i))
                    legal.push_back({i, j});
        if (legal.empty()) break;
        seed = seed * 1664525u + 1013904223u;
        last = legal[(seed >> 8) % legal.size()];
        board.Move(*last);
    }
    return board;
}

Board WithExtraTube(Board board) {
    board.AddEmptyHolder();
    return board;
}

void Report(benchmark::State& state, std::vector<double> ms, int lost, int gaveUp) {
    std::sort(ms.begin(), ms.end());
    state.counters["boards"] = double(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["worst_ms"] = ms.back();
    state.counters["lost"] = lost;
    state.counters["gave_up"] = gaveUp;
}

void Measure(benchmark::State& state, const std::vector<Board>& boards) {
    std::vector<double> ms;
    int lost = 0, gaveUp = 0;
    for (auto _ : state) {
        ms.clear();
        lost = gaveUp = 0;
        for (const Board& b : boards) {
            const auto t = Clock::now();
            const solver::Advice a = solver::Advise(b);
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            lost += a.verdict == solver::Verdict::Unsolvable;
            gaveUp += a.verdict == solver::Verdict::GaveUp;
        }
    }
    Report(state, ms, lost, gaveUp);
}

void BM_AdviceOnEveryShippedStart(benchmark::State& state) {
    std::vector<Board> boards;
    for (const Level& l : Shipped()) boards.emplace_back(l);
    Measure(state, boards);
}
BENCHMARK(BM_AdviceOnEveryShippedStart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AdviceTenMovesIntoEveryShippedLevel(benchmark::State& state) {
    std::vector<Board> boards;
    std::uint32_t seed = 1;
    for (const Level& l : Shipped()) boards.push_back(TenMovesIn(Board(l), seed++));
    Measure(state, boards);
}
BENCHMARK(BM_AdviceTenMovesIntoEveryShippedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the extra tube bought (the TUBE booster): more room, many more boards.
void BM_AdviceOnEveryShippedStartWithTheExtraTube(benchmark::State& state) {
    std::vector<Board> boards;
    for (const Level& l : Shipped()) boards.push_back(WithExtraTube(Board(l)));
    Measure(state, boards);
}
BENCHMARK(BM_AdviceOnEveryShippedStartWithTheExtraTube)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_AdviceTenMovesInWithTheExtraTube(benchmark::State& state) {
    std::vector<Board> boards;
    std::uint32_t seed = 1;
    for (const Level& l : Shipped()) boards.push_back(TenMovesIn(WithExtraTube(Board(l)), seed++));
    Measure(state, boards);
}
BENCHMARK(BM_AdviceTenMovesInWithTheExtraTube)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game scene on the shipped level whose search is the longest, frames stepped as fast as
// they go while the advisor searches the deal on its own thread.
void BM_FramesWhileTheDealIsSearched(benchmark::State& state) {
    const std::vector<Level> levels = Shipped();
    Level slowest;
    double slowestMs = -1;
    for (const Level& l : levels) {
        const auto t = Clock::now();
        solver::Advise(Board(l));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        if (ms > slowestMs) slowestMs = ms, slowest = l;
    }
    eng::Screen::SetSize(1080, 1920);
    eng::AppOptions quiet;
    quiet.logToConsole = false;
    auto app = std::make_unique<eng::App>(quiet);
    RegisterGameScenes();
    eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    double worst = 0;
    int frames = 0, over = 0;
    for (auto _ : state) {
        Korvane::GameManager::SetLoadGameData({GameMode::Expert, slowest, 1});
        eng::SceneManager::LoadSceneNow(MainScene::kName);
        app->Frame(1.0 / 60);
        while (BoardAdvisor::Instance()->DealtShortest() < 0) {
            const auto t = Clock::now();
            app->Frame(1.0 / 60);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
            worst = std::max(worst, ms);
            over += ms > 1000.0 / 60;
            ++frames;
        }
    }
    state.counters["search_ms"] = slowestMs;
    state.counters["frames_during_search"] = frames;
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames_over_16_7ms"] = over;
    eng::SceneManager::Clear();
}
BENCHMARK(BM_FramesWhileTheDealIsSearched)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
