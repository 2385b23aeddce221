#pragma once
// A headless run with the managers of the start scene (scripted ads instead of the desktop
// ones) and the real scenes registered; taps go to real buttons through the event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/menus/LevelsPanel.h"
#include "game/menus/UIManager.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"
#include "support/SettleUi.h"

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Audio::SetBackend(nullptr);
        RegisterGameScenes();
        Korvane::GameManager::SetLoadGameData({});
        // The first game screen's how-to-play panel belongs to the game screen's tests.
        PrefManager::Set(keys::IsFirstTime, false);
        // So is the first start's data question; ConsentTest asks it.
        PrefManager::Set(keys::ConsentAnswered, true);
        ads_ = ScriptedAds::Install();
        StartScene::CreateManagers();
    }
    /// A fresh run on an empty world, with the scenes registered and nothing else.
    void Reboot() {
        TearDownApp();
        BootApp();
        RegisterGameScenes();
    }
    void TearDown() override {
        eng::SceneManager::Clear();
        EngineTest::TearDown();
    }

    /// Opens the menu scene at once, as the start scene's load would.
    void OpenMenu() {
        eng::SceneManager::LoadSceneNow("MainMenu");
        Step();
    }
    /// Frames until the scene `name` is the current one and the loading cover has closed.
    bool ReachScene(const std::string& name) {
        return StepUntil(
            [&] { return eng::SceneManager::ActiveSceneName() == name && !Cover().Showing(); });
    }

    static LoadingPanel& Cover() { return *SharedPanels::LoadingPanel(); }
    static OutOfHeartPanel& Offer() { return *SharedPanels::outOfHeartPanel(); }
    static LevelsPanel& Grid() { return *MainMenu::UIManager::Instance()->LevelsPanel(); }
    static bool OfferShowsHearts() {
        return Offer().gameObject()->ActiveSelf() && Offer().data &&
               Offer().data->Title == "GET HEARTS";
    }

    /// The button at `path` under the menu's canvas.
    eng::ui::Button* MenuButton(const std::string& path) {
        eng::GameObject* canvas = World().Find("MenuCanvas");
        EXPECT_NE(canvas, nullptr) << "no menu scene";
        eng::GameObject* go = canvas ? canvas->Find(path) : nullptr;
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<eng::ui::Button>() : nullptr;
    }

    /// Taps the middle of `button` on the screen; fails when something else would take it.
    void Tap(eng::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        const eng::Vec2 at =
            button->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        ASSERT_EQ(eng::ui::EventSystem::Raycast(at).button, button)
            << button->gameObject()->Name() << " is covered or cannot be tapped";
        TapScreen(at);
    }
    void Tap(const std::string& menuPath) { Tap(MenuButton(menuPath)); }
    /// Taps a button of a shared pop-up or dialog, whose layout rows one walk of the UI
    /// settles.
    void TapInRow(eng::ui::Button* button) {
        test::SettleUi();
        Tap(button);
    }
    /// The button on the descendant `path` of `root`.
    static eng::ui::Button* ButtonUnder(eng::Component* root, const std::string& path) {
        eng::GameObject* go = root ? root->gameObject()->Find(path) : nullptr;
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<eng::ui::Button>() : nullptr;
    }

    /// Opens the level grid through the menu's levels button and waits until it is open.
    void OpenGrid() {
        Tap("MenuPanel/LevelsButton");
        ASSERT_TRUE(StepUntil([] { return Grid().CurrentShowState() == ShowState::Show; }));
    }
    /// The tile of global level `no` (the grid lists the catalogue in order).
    LevelTileUI& Tile(int no) { return *Grid().Tiles().at(std::size_t(no - 1)); }
    eng::ui::Button* TileButton(int no) {
        return Tile(no).gameObject()->GetComponent<eng::ui::Button>();
    }

    static int Clicks() {
        int n = 0;
        for (auto& p : eng::Audio::Recording()->History()) n += p.clip == "click";
        return n;
    }

    ScriptedAds ads_;
};
