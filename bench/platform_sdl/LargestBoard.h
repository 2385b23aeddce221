#pragma once
// The game scene on the largest shipped board, for the benchmarks that draw or resize it.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SharedUI.h"

/// Registers the scenes and opens "Main" on the shipped level with the most holders, with the
/// shared UI (top bar, panels) over it when asked. A fresh player's first level shows the
/// tutorial over the board; `tutorialSeen` opens it as every later level is.
inline void OpenLargestBoard(bool sharedUi, bool tutorialSeen = false) {
    RegisterGameScenes();
    if (tutorialSeen) Game::UIManager::SetIsFirstTime(false);
    auto* store = eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    if (sharedUi) CreateSharedUI();
    Level largest;
    for (int m = 0; m < kGameModeCount; ++m)
        for (const Level& l : store->LevelsOf(GameMode(m)))
            if (l.map.size() > largest.map.size()) largest = l;
    Korvane::GameManager::SetLoadGameData({GameMode::Expert, largest, 1});
    eng::SceneManager::LoadSceneNow(MainScene::kName);
}
