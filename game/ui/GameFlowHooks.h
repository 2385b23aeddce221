#pragma once
#include <functional>
#include <string>

/// The calls that the shared panels make into the game flow and the menu screen, which are
/// built on top of them. The flow connects these when it starts; until then each call falls
/// back to what the shared panels can do on their own (see the callers).
struct GameFlowHooks {
    /// Loads a scene behind the loading cover at the given cover speed
    /// (`Korvane::GameManager::LoadScene`).
    static inline std::function<void(const std::string& scene, float coverSpeed)> loadScene;
    /// Runs the menu's back-button actions (`BackButton` of `MainMenu::UIManager`).
    static inline std::function<void()> menuBack;
};
