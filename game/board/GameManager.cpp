#include "game/board/GameManager.h"

#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/GameFlowHooks.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/SharedUIManager.h"

namespace Korvane {

void GameManager::OnInit() {
    Singleton<GameManager>::OnInit();
    eng::Time::SetTargetFrameRate(kTargetFrameRate);
    // The pause panel sits below the game flow and reaches it through this hook.
    GameFlowHooks::loadScene = [](const std::string& scene, float coverSpeed) {
        LoadScene(scene, true, coverSpeed);
    };
}

void GameManager::LoadScene(std::string sceneName, bool showLoading, float loadingScreenSpeed) {
    ::LoadingPanel* cover = SharedUIManager::LoadingPanel();
    if (!showLoading || !cover) {
        eng::SceneManager::LoadScene(sceneName);
        return;
    }
    cover->SetSpeed(loadingScreenSpeed);
    // The cover belongs to the shared UI, which outlives the load, so it is still there to
    // close once the new scene has replaced the old one at the end of this frame.
    cover->Show(true, [cover, sceneName = std::move(sceneName)] {
        eng::SceneManager::LoadScene(sceneName);
        cover->Hide(true);
    });
}

void GameManager::LoadGame(::LoadGameData data, bool showLoading, float loadingScreenSpeed) {
    ResourceManager::SetHeart(ResourceManager::Heart() - 1);
    SetLoadGameData(std::move(data));
    LoadScene(kGameScene, showLoading, loadingScreenSpeed);
}

}  // namespace Korvane
