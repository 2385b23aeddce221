// Tube Sort in the browser: the same start as the desktop's, on the page's canvas, with the
// player's folder in the browser's storage. main() sets everything up, hands the frame loop
// to the page and returns; the game lives on in the page's animation frames.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/web/BrowserNetworkStatus.h"
#include "engine/platform/web/BrowserRunner.h"
#include "engine/platform/web/SavedFolder.h"
#include "engine/platform/web/WebPlatformServices.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/NetworkObjects.h"

namespace {

// What the page keeps alive after main() returns.
struct Running {
    std::unique_ptr<eng::sdl::SdlBackend> backend;
    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::web::BrowserRunner> runner;
};

void Start(Running& r) {
    // Paints and searches ask for threads at once; the page makes its workers for this cap
    // (engine/platform/web/Workers.js).
    eng::Jobs::SetThreadCap(4);
    eng::web::UseBrowserNetworkStatus();
    NetworkObjects::SetRequireNetwork(false);
    eng::AppOptions options{.dataDir = eng::web::SavedFolder::kPath, .logToConsole = true};
    eng::Log::SetConsole(true);
    auto store = eng::App::OpenStore(options);
    eng::sdl::BackendOptions backend;
    backend.title = "Tube Sort";
    backend.displayGiven = true;
    // The sound device opens after the first frame (below): the browser keeps it shut until
    // the first touch anyway, and opening it costs the first frame a tenth of a second.
    backend.audio = false;
    // The page sizes the canvas (the whole viewport); the window takes its size from there.
    r.backend = std::make_unique<eng::sdl::SdlBackend>(backend);
    r.app = std::make_unique<eng::App>(std::move(options), std::move(store));
    eng::web::SavedFolder::Follow(eng::SettingsStore::Current());
    eng::Platform::SetServices(
        std::make_unique<eng::web::WebPlatformServices>(*r.backend, "com.tubesort.game", true));
    r.backend->RefreshScreenSize();
    RegisterGameScenes();
    // A link to a board (…/#b=CODE) opens the game on it once the menu is up.
    MainMenu::BoardCodeEntry::SetPending(eng::web::BoardCodeOfAddress());
    eng::SceneManager::LoadSceneNow(StartSceneName());
    r.runner = std::make_unique<eng::web::BrowserRunner>(*r.app, *r.backend);
    r.runner->AfterFirstFrame(
        [] { eng::Audio::SetBackend(std::make_unique<eng::sdl::SdlAudio>()); });
    r.runner->Start();
}

}  // namespace

int main() {
    static Running running;
    try {
        Start(running);
    } catch (const std::exception& e) {
        // One clear line, on the page too: the settings store has committed every write.
        std::cerr << "tubesort: " << e.what() << "\n";
        EM_ASM(
            {
                if (Module.tubesortFailed) Module.tubesortFailed(UTF8ToString($0));
            },
            e.what());
        return 1;
    }
    return 0;
}
