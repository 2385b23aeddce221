#include "game/flow/GameManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/flow/LoadingPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/BoardCode.h"
#include "game/ui/SharedUIManager.h"

namespace Korvane {

void GameManager::OnInit() {
    Singleton<GameManager>::OnInit();
    eng::Time::SetTargetFrameRate(kTargetFrameRate);
}

bool GameManager::LoadInProgress() {
    if (eng::SceneManager::LoadPending()) return true;
    ::LoadingPanel* cover = SharedUIManager::PanelAs<::LoadingPanel>(SharedPanel::Loading);
    return cover && cover->CurrentShowState() == ShowState::ShowAnimation;
}

void GameManager::LoadScene(std::string sceneName, bool showLoading, float loadingScreenSpeed) {
    // A second request while one is on its way (a double tap, two buttons in one frame) would
    // open the open cover, which is refused, and load twice: the first request wins.
    if (LoadInProgress()) {
        eng::Log::Warning("a scene load is already on its way; '", sceneName, "' is ignored");
        return;
    }
    ::LoadingPanel* cover = SharedUIManager::PanelAs<::LoadingPanel>(SharedPanel::Loading);
    // A cover that is still closing over the last load is already on screen: load under it.
    if (!showLoading || !cover || cover->Showing()) {
        eng::SceneManager::LoadScene(sceneName);
        return;
    }
    cover->SetSpeed(loadingScreenSpeed);
    // The cover belongs to the shared UI, which outlives the load, so it is still there to
    // close once the new scene has replaced the old one at the end of this frame, and its
    // pictures are ready to show.
    eng::Handle<::LoadingPanel> handle(cover);
    cover->Show(true, [handle, sceneName = std::move(sceneName)] {
        eng::SceneManager::LoadScene(sceneName);
        if (auto* c = handle.Get()) c->HideWhenReady();
    });
}

void GameManager::LoadGame(::LoadGameData data, bool showLoading, float loadingScreenSpeed) {
    // Checked before the heart is spent, so a start that cannot happen costs nothing.
    if (LoadInProgress()) {
        eng::Log::Warning("a scene load is already on its way; level ", data.No, " is not started");
        return;
    }
    ResourceManager::AddHearts(-1);
    SetLoadGameData(std::move(data));
    LoadScene(kGameScene, showLoading, loadingScreenSpeed);
}

void GameManager::LoadDaily(::LoadGameData data, bool showLoading, float loadingScreenSpeed) {
    if (LoadInProgress()) {
        eng::Log::Warning("a scene load is already on its way; the ",
                          data.Daily ? "daily puzzle" : "brought board", " is not started");
        return;
    }
    SetLoadGameData(std::move(data));
    LoadScene(kGameScene, showLoading, loadingScreenSpeed);
}

std::optional<std::string> GameManager::LoadBoardCode(const std::string& text) {
    const boardcode::ReadResult read = boardcode::Read(text);
    if (!read.board) {
        eng::Log::Info("board code not played: ", read.error);
        return read.error;
    }
    if (read.board->capacity != kHolderCapacity)
        return std::string("This game's tubes hold ") + std::to_string(kHolderCapacity) +
               " balls; that board's hold " + std::to_string(read.board->capacity) + ".";
    ::LoadGameData data{::GameMode::Normal, read.board->level, 0};
    data.BoardCode = boardcode::Write(read.board->level, read.board->capacity);
    LoadDaily(std::move(data), true, kLevelCoverSpeed);
    return std::nullopt;
}

}  // namespace Korvane
