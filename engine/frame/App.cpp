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

std::unique_ptr<SettingsStore> App::OpenStore(const AppOptions& options) {
    if (options.dataDir.empty()) return std::make_unique<SettingsStore>();
    std::filesystem::create_directories(options.dataDir);
    // First, so that what the store's open has to say goes to the folder's log too.
    Log::SetFile(options.dataDir / "tubesort.log");
    return std::make_unique<SettingsStore>(options.dataDir / "settings.db");
}

App::App(AppOptions options, std::unique_ptr<SettingsStore> store) : options_(std::move(options)) {
    if (g_app) throw EngineError("only one app can run at a time");
    Log::SetConsole(options_.logToConsole);
    store_ = store ? std::move(store) : OpenStore(options_);
    if (!options_.dataDir.empty()) cache_ = BlobCache(options_.dataDir / "cache");
    SettingsStore::SetCurrent(store_.get());
    world_.MakeCurrent();
    Random::InitState(options_.randomSeed);
    Input::Reset();
    SceneManager::SetOnLoaded([this](const std::string&) {
        // The start's first scene is built before any frame: its checkpoint (on a first
        // start the new file's journal folded in and synced) waits until that frame is shown.
        if (world_.Timing().frameCount == 0)
            AfterFirstFrame([this] { store_->Checkpoint(); });
        else
            store_->Checkpoint();
    });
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

}  // namespace eng
