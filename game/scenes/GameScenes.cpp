#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/devtools/IconCreator.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StartScene.h"

void RegisterGameScenes() {
    // The game lays itself out on the whole safe area of any window: the canvases keep the
    // reference screen inside it and the board fits the room between the bars.
    eng::Screen::SetGameShape(0);
    eng::SceneManager::Register(StartScene::kName, StartScene::Build);
    eng::SceneManager::Register(MenuScene::kName, MenuScene::Build);
    eng::SceneManager::Register(MainScene::kName, MainScene::Build);
    IconCreator::RegisterTemplate();
}

const char* StartSceneName() {
    return StartScene::kName;
}

void OpenGameSceneOnLevel(int levelNo) {
    // The resource store is a manager that lives for the whole run; the first level start
    // brings it up, which reads the level files.
    auto* levels = ResourceManager::Instance();
    if (!levels)
        levels = eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    Korvane::GameManager::SetLoadGameData(
        {levels->GetLevelMode(levelNo), levels->GetLevel(levelNo), levelNo});
    eng::SceneManager::LoadSceneNow(MainScene::kName);
}
