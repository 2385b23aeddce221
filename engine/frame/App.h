#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/BlobCache.h"
#include "engine/store/SettingsStore.h"

namespace eng {

struct AppOptions {
    /// The player's data folder; empty keeps everything in memory (tests, tools).
    std::filesystem::path dataDir;
    std::uint64_t randomSeed = 0x7b5eed5u;
    bool logToConsole = true;
};

/// One running game: the world of objects, the stored settings, the log file, and the frame
/// step that the backend (window or headless runner) calls once per frame.
class App {
public:
    /// An app over the settings store of `options.dataDir`: `store` when the program opened
    /// it already with OpenStore (on another thread, while its window came up), else opened here.
    explicit App(AppOptions options = {}, std::unique_ptr<SettingsStore> store = nullptr);
    /// Opens the settings store of `options.dataDir` (an in-memory one without a data folder),
    /// making the folder and pointing the log at its file first. Touches nothing of a running
    /// app, so it may run on another thread; throws what making the folder throws.
    static std::unique_ptr<SettingsStore> OpenStore(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    World& GetWorld() { return world_; }
    SettingsStore& Store() { return *store_; }
    /// Drawn art and synthesised sounds kept between runs in the data folder's `cache`
    /// (disabled without a data folder).
    const BlobCache& Cache() const { return cache_; }
    const AppOptions& Options() const { return options_; }

    /// Runs one frame of `unscaledDelta` real seconds: the world's phases, `render` in the
    /// draw slot, then a pending scene load, then the input edges are cleared.
    void Frame(double unscaledDelta, const std::function<void()>& render = {});
    /// Runs `count` frames at the target frame rate (headless).
    void RunFrames(int count);
    /// Runs `work` once the run's first frame has been drawn, at the start of the second
    /// frame; at once when that has begun. Start-up work that the first frame does not show
    /// waits here, so that the window shows something sooner. What `work` throws ends that
    /// frame step with the error, as a failing scene build does (a component's failure is
    /// only logged): a start-up that cannot go on still stops, just after its first frame.
    void AfterFirstFrame(std::function<void()> work);

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    AppOptions options_;
    World world_;
    std::unique_ptr<SettingsStore> store_;
    BlobCache cache_;
    std::vector<std::function<void()>> afterFirstFrame_;
    bool quit_ = false;
};

}  // namespace eng
