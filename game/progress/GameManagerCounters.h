#pragma once
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

namespace Korvane {

/// The stored counters that the game manager carries; each accessor goes straight to the
/// store. The rest of the game manager (scenes, the level hand-over) lives in GameManager.h.
struct GameManagerCounters {
    static int RewardedCount() { return PrefManager::Get(keys::RewardedCount); }
    static void SetRewardedCount(int v) { PrefManager::Set(keys::RewardedCount, v); }
    static int InterstitialCount() { return PrefManager::Get(keys::InterstitialCount); }
    static void SetInterstitialCount(int v) { PrefManager::Set(keys::InterstitialCount, v); }
    static float LTV_Revenue() { return PrefManager::Get(keys::LTVRevenue); }
    static void SetLTV_Revenue(float v) { PrefManager::Set(keys::LTVRevenue, v); }
    static int GamePlayTime() { return PrefManager::Get(keys::GamePlayTime); }
    static void SetGamePlayTime(int v) { PrefManager::Set(keys::GamePlayTime, v); }
    static int TOTAL_GAME_COUNT() { return PrefManager::Get(keys::TotalGameCount); }
    static void SetTOTAL_GAME_COUNT(int v) { PrefManager::Set(keys::TotalGameCount, v); }
};

}  // namespace Korvane
