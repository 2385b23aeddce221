/*
 * Keeps scene builders by name and swaps one scene for another. LoadScene only records a request,
 * which ApplyPendingLoad later hands to LoadSceneNow, where the swap happens: old objects go, the
 * builder runs, then the hook is told. All of it shares one static state, which Clear resets.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {
struct Scenes {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::string pending;
    bool hasPending = false;
    std::function<void(const std::string&)> onLoaded;
};
Scenes& S() {
    static Scenes s;
    return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}
bool SceneManager::Has(const std::string& name) {
    return S().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) throw EngineError("no scene named '" + name + "' is registered");
    S().pending = name;
    S().hasPending = true;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) throw EngineError("no scene named '" + name + "' is registered");
    // Dropped before destroy handlers and the builder run, so a load they request stays pending
    // for the next ApplyPendingLoad.
    S().hasPending = false;
    World::Current().DestroySceneObjects();
    S().active = name;
    Log::Info("scene loaded: ", name);
    Builder build = it->second;  // a builder may register scenes; keep our own copy
    build();
    if (S().onLoaded) S().onLoaded(name);
}

const std::string& SceneManager::ActiveSceneName() {
    return S().active;
}
bool SceneManager::LoadPending() {
    return S().hasPending;
}

void SceneManager::ApplyPendingLoad() {
    if (!S().hasPending) return;
    // A copy, because a builder calling LoadScene overwrites pending while the hook still needs
    // this name.
    std::string name = S().pending;
    LoadSceneNow(name);
}

void SceneManager::SetOnLoaded(std::function<void(const std::string&)> hook) {
    S().onLoaded = std::move(hook);
}

void SceneManager::Clear() {
    S() = Scenes{};
}

}  // namespace eng
