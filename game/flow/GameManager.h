#pragma once
#include <string>

#include "game/base/Singleton.h"
#include "game/flow/LoadGameData.h"
#include "game/progress/GameManagerCounters.h"

namespace Korvane {

/// Scene switching and level starts, and the process-wide hand-over of the chosen level to
/// the game scene. One manager lives for the whole run (the Singleton rule); the scene and
/// level calls are static, so they work from any screen without holding a reference. The
/// stored counters come from GameManagerCounters.
class GameManager : public Singleton<GameManager>, public GameManagerCounters {
public:
    /// The menu scene and the game scene.
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kGameScene = "Main";
    /// Loading cover speeds: quick into a level, quicker back to the menu.
    static constexpr float kLevelCoverSpeed = 1;
    static constexpr float kMenuCoverSpeed = 5;
    /// Frames per second the game asks of the engine.
    static constexpr int kTargetFrameRate = 60;

    /// A copy of the level the next game scene plays. Not stored on the device.
    static ::LoadGameData LoadGameData() { return slot_; }
    static void SetLoadGameData(::LoadGameData data) { slot_ = std::move(data); }

    /// Replaces the current scene with `sceneName`. With `showLoading` and a loading cover in
    /// the shared UI, the cover opens at `loadingScreenSpeed` first, the scene is loaded once
    /// it fully covers the screen, and the cover then closes over the new scene; otherwise the
    /// scene is loaded at once (at the end of the current frame).
    static void LoadScene(std::string sceneName, bool showLoading, float loadingScreenSpeed);
    /// Starts a level: spends one heart, hands `data` to the game scene and loads it. It does
    /// not look at the hearts; every caller checks that one is left first.
    static void LoadGame(::LoadGameData data, bool showLoading, float loadingScreenSpeed);
    /// Starts a daily puzzle (`data.Daily` set) or a brought board (`data.BoardCode` set) as
    /// LoadGame does, but free: no heart is spent.
    static void LoadDaily(::LoadGameData data, bool showLoading, float loadingScreenSpeed);
    /// Starts the board a code holds, free; the code's own message when it holds none.
    /// Empty when the board is on its way.
    static std::optional<std::string> LoadBoardCode(const std::string& text);
    /// A scene load has been asked for and has not happened yet (the cover is still opening,
    /// or the engine loads at the end of this frame); further loads and level starts wait.
    static bool LoadInProgress();

protected:
    /// Asks the engine for 60 frames per second.
    void OnInit() override;

private:
    static inline ::LoadGameData slot_;
};

}  // namespace Korvane
