#include "engine/frame/App.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"

namespace eng {
namespace {
App* g_app = nullptr;
}

App::App(AppOptions options) : options_(std::move(options)) {
    if (g_app) throw EngineError("only one app can run at a time");
    Log::SetConsole(options_.logToConsole);
    if (!options_.dataDir.empty()) {
        std::filesystem::create_directories(options_.dataDir);
        Log::SetFile(options_.dataDir / "tubesort.log");
        store_ = std::make_unique<SettingsStore>(options_.dataDir / "settings.db");
        cache_ = BlobCache(options_.dataDir / "cache");
    } else {
        store_ = std::make_unique<SettingsStore>();
    }
    SettingsStore::SetCurrent(store_.get());
    world_.MakeCurrent();
    Random::InitState(options_.randomSeed);
    Input::Reset();
    SceneManager::SetOnLoaded([this](const std::string&) { store_->Checkpoint(); });
    g_app = this;
}

App::~App() {
    world_.Clear();
    // Requests still in flight lost their routines with the world; closing never waits
    // on the network longer than this.
    if (!WebRequest::CancelAllAndWait(std::chrono::milliseconds(500)))
        Log::Warning("web requests still running at exit were left to end on their own");
    SceneManager::Clear();
    Resources::Clear();
    Input::Reset();
    SettingsStore::SetCurrent(nullptr);
    Log::SetFile({});
    g_app = nullptr;
}

App& App::Current() {
    if (!g_app) throw EngineError("no app is running");
    return *g_app;
}
bool App::HasCurrent() {
    return g_app != nullptr;
}

void App::Frame(double unscaledDelta, const std::function<void()>& render) {
    // Each piece is taken out before it runs: one that throws is not run again, and the
    // pieces after it still run at the next frame.
    while (!afterFirstFrame_.empty() && world_.Timing().frameCount >= 1) {
        std::function<void()> work = std::move(afterFirstFrame_.front());
        afterFirstFrame_.erase(afterFirstFrame_.begin());
        work();
    }
    world_.Step(unscaledDelta, render);
    // Writes the file refused are tried again here, between frames, once per frame at most.
    store_->Retry();
    SceneManager::ApplyPendingLoad();
    Input::EndFrame();
}

void App::AfterFirstFrame(std::function<void()> work) {
    if (world_.Timing().frameCount >= 2)
        work();
    else
        afterFirstFrame_.push_back(std::move(work));
}

void App::RunFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) Frame(1.0 / world_.Timing().targetFrameRate);
}

bool App::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !quit_; ++i) {
        Frame(1.0 / world_.Timing().targetFrameRate);
        if (done()) return true;
    }
    return done();
}

}  // namespace eng
