// The game screen's part of the game flow: the tutorial on the first game screen, the win
// sequence up to the level-complete panel, and the way on to the next level.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/ads/AdsManager.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/ShowHidable.h"

namespace Game {

eng::Event<>& UIManager::NoHeartForNextLevel() {
    static eng::Event<> event;
    return event;
}

bool UIManager::IsFirstTime() {
    return PrefManager::Get(keys::IsFirstTime);
}

void UIManager::SetIsFirstTime(bool value) {
    PrefManager::Set(keys::IsFirstTime, value);
}

void UIManager::Start() {
    if (!IsFirstTime()) return;
    ShowHidable* tutorial = _tutorialPanel.Get();
    if (!tutorial) tutorial = SharedUIManager::PanelAs<ShowHidable>(SharedPanel::Tutorial);
    // The settings may have opened it already; it is the same panel, so it stays.
    if (tutorial && !tutorial->Showing()) tutorial->Show(true);
    SetIsFirstTime(false);
}

void UIManager::LevelManagerOnLevelCompleted() {
    StartCoroutine(LevelCompletedEnumerator());
    if (auto* store = ResourceManager::Instance()) {
        const int seconds = int(std::trunc(store->GameplayTime()));
        Korvane::GameManager::SetGamePlayTime(Korvane::GameManager::GamePlayTime() + seconds);
        store->OnGameplayTimeReset();
    }
    eng::Log::Info("Gameplay Time :", Korvane::GameManager::GamePlayTime());
    const LevelManager* board = LevelManager::Instance();
    // The analytics' level report is for levels of the catalogue; a free board is none.
    if (AdsManager* ads = AdsManager::Instance(); ads && board && !board->Free())
        ads->OnLevelCompleteEvent(board->LevelNo());
}

eng::Routine UIManager::LevelCompletedEnumerator() {
    co_await eng::WaitSeconds{kWinEffectDelay};
    auto* camera = eng::Camera::Main();
    if (_winEffect && camera) {
        eng::Vec3 centre = camera->ScreenToWorldPoint(
            {float(eng::Screen::Width()) / 2, float(eng::Screen::Height()) / 2, 0});
        centre.z = 0;
        eng::GameObject* effect = eng::Instantiate(_winEffect);
        effect->transform().SetPosition(centre);
        effect->transform().SetRotation(eng::Quaternion::Identity());
        effect->SetActive(true);  // it stays until the scene ends
    }
    co_await eng::WaitSeconds{kCompletePanelDelay};
    if (ShowHidable* panel = _levelCompletePanel.Get(); panel && !panel->Showing())
        panel->Show(true);
}

void UIManager::LoadNextLevel() {
    const LevelManager* board = LevelManager::Instance();
    auto* levels = ResourceManager::Instance();
    if (!board || !levels) return;
    // Numbers grow without end (the catalogue wraps them round), up to the last one there is.
    const int no = std::min(board->LevelNo(), INT_MAX - 1) + 1;
    const GameMode mode = levels->GetLevelMode(no);
    if (ResourceManager::Heart() < 1) {
        NoHeartForNextLevel().Raise();
        Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
        return;
    }
    Korvane::GameManager::LoadGame({mode, levels->GetLevel(no), no}, true, 1);
}

}  // namespace Game
