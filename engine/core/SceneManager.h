#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

/// Scenes by name. A builder creates the scene's objects in code. A load requested during a
/// frame takes effect at the end of that frame, after deferred destruction: every object not
/// marked to survive is destroyed together with its routines, then the builder runs. Objects
/// it creates wake at once and start in the next frame.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    /// Asks for `name` to replace the current scene at the end of the frame. An unknown name
    /// throws EngineError naming it, at once, so the caller sees the fault.
    static void LoadScene(const std::string& name);
    /// Replaces the current scene right now (start-up and tests, outside a frame).
    static void LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool LoadPending();
    /// Runs a pending load; the frame loop calls this at the end of every frame.
    static void ApplyPendingLoad();
    /// Called after each scene load (the store checkpoints there).
    static void SetOnLoaded(std::function<void(const std::string&)> hook);
    static void Clear();
};

}  // namespace eng
