#pragma once
// The game screen with the run's managers (scripted ads), levels opened the way the game
// opens them, wins played through holder taps, and taps on the screen's real buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Camera.h"
#include "game/flow/UIManager.h"
#include "game/menus/MenuFixture.h"
#include "game/panels/GamePlayPanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/rules/Solver.h"
#include "game/ui/PopUpPanel.h"
#include "support/SettleUi.h"

class GameScreenTest : public MenuTest {
protected:
    /// Starts global level `no` with `hearts` before the start (the start spends one), as
    /// a level tile would, and waits until its screen is open.
    void Play(int no, int hearts = 5) {
        ResourceManager::SetHeart(hearts);
        auto& store = *ResourceManager::Instance();
        Korvane::GameManager::LoadGame({store.GetLevelMode(no), store.GetLevel(no), no}, false, 1);
        ASSERT_TRUE(ReachGame(no));
    }
    /// Starts a level of the given columns under global number `no`.
    void PlayBoard(std::vector<std::vector<int>> columns, int no) {
        ::LoadGameData data{GameMode::Easy, {}, no};
        data.Level.no = 1;
        for (auto& c : columns) data.Level.map.push_back(LevelColumn{std::move(c)});
        Korvane::GameManager::LoadGame(data, false, 1);
        ASSERT_TRUE(ReachGame(no));
    }
    /// Frames until the game screen of level `no` is open and settled.
    bool ReachGame(int no) {
        const bool reached = StepUntil([no] {
            return eng::SceneManager::ActiveSceneName() == "Main" && LevelManager::Instance() &&
                   LevelManager::Instance()->LevelNo() == no && !Cover().Showing();
        });
        Step(2);
        return reached;
    }

    /// Frames go on while a search runs on its own thread, so real time has to pass too;
    /// false after 30 s.
    bool StepUntilReal(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        return done();
    }

    static LevelManager& Board() { return *LevelManager::Instance(); }
    static GamePlayPanel& Panel() {
        return *eng::App::Current().GetWorld().Find("GamePlayPanel")->GetComponent<GamePlayPanel>();
    }
    static LevelCompletePanel& Complete() {
        return dynamic_cast<LevelCompletePanel&>(
            *Game::UIManager::Instance()->_levelCompletePanel.Get());
    }

    /// The screen point of the middle of holder `index`.
    static eng::Vec2 HolderScreen(int index) {
        const Holder& h = *Board().Holders().at(std::size_t(index));
        const auto s = eng::Camera::Main()->WorldToScreenPoint(
            h.transform().TransformPoint({0, 4 * h.BallRadius(), 0}));
        return {s.x, s.y};
    }
    void TapHolder(int index) { TapScreen(HolderScreen(index)); }
    void Move(int from, int to) {
        TapHolder(from);
        TapHolder(to);
    }
    /// Plays the solver's answer through taps; the last drop wins the level.
    void Win() {
        const auto answer = solver::Solve(Board().Level(), kHolderCapacity, {.weight = 3});
        ASSERT_TRUE(answer.solvable());
        for (auto m : answer.moves) Move(m.from, m.to);
        ASSERT_EQ(Board().CurrentState(), LevelManager::State::Over);
    }
    /// Wins and waits until the level-complete panel is fully open and its win show (stars,
    /// coins, the bar) has played to its end.
    void WinAndOpenPanel() {
        Win();
        ASSERT_TRUE(StepUntil([] {
            return Complete().CurrentShowState() == ShowState::Show &&
                   !Complete().winShow->Playing();
        }));
        Step();
    }

    /// The button at `path` under the game screen's canvas.
    eng::ui::Button* ScreenButton(const std::string& path) {
        eng::GameObject* canvas = World().Find("GameScreenCanvas");
        EXPECT_NE(canvas, nullptr) << "no game screen";
        eng::GameObject* go = canvas ? canvas->Find(path) : nullptr;
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<eng::ui::Button>() : nullptr;
    }
    void TapScreenButton(const std::string& path) { Tap(ScreenButton(path)); }
    /// Skips the open level: the skip button, then yes once the question is fully open.
    void SkipLevel() {
        TapScreenButton("GamePlayPanel/SkipButton");
        PopUpPanel& ask = *SharedUIManager::PopUpPanel();
        ASSERT_TRUE(StepUntil([&] { return ask.CurrentShowState() == ShowState::Show; }));
        TapInRow(ask._buttons[1].Get());
    }

    static bool OfferShows(const std::string& title) {
        return Offer().gameObject()->ActiveSelf() && Offer().data && Offer().data->Title == title;
    }
    /// The offer's buttons sit in a layout row, which one walk of the UI settles.
    void TapOffer(eng::ui::Button* button) {
        test::SettleUi();
        Tap(button);
    }
    /// Pays the open offer with its coin button.
    void PayWithCoins() { TapOffer(Offer().coinButton.Get()); }
    /// Pays the open offer with a video watched to the end.
    void PayWithVideo() {
        ads_.video->available = true;
        TapOffer(Offer().vidoButton.Get());
        ads_.video->WatchToEnd();
        Step();
    }
    void Claim() { TapOffer(Offer().claimButton.Get()); }
};
