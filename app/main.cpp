// Tube Sort in a window (or headless with --headless): the start scene, then the menu.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <tuple>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AutoplayRun.h"
#include "cli/CommandLine.h"
#include "engine/core/DataDir.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowPlace.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatformServices.h"
#include "engine/platform/sdl/SdlRunner.h"
#include "game/art/AppIcon.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/rules/BoardCode.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/NetworkObjects.h"

namespace {

struct Options {
    eng::sdl::BackendOptions backend;
    eng::sdl::RunOptions run;
    std::string dataDir;
    std::string scene;            // --scene: open one of the game's scenes by name
    int autoplay = 0;             // --autoplay N: the bot plays N levels
    bool autoplayDaily = false;   // --autoplay-daily: the bot plays today's daily puzzle
    bool requireNetwork = false;  // --require-network: no play without a network
    std::string board;            // --board CODE: play the board of a code from the menu
    bool sizeGiven = false;       // --size: this window, not the one kept from the last run
};

/// Where the desktop window's size and place are kept between runs.
std::filesystem::path WindowPlaceFile(const std::filesystem::path& dataDir) {
    return dataDir / "window.txt";
}

/// A window of its own on the desktop, opened at no size asked for: it keeps its place.
bool KeepsWindowPlace(const Options& o, const std::filesystem::path& dataDir) {
    return !o.backend.headless && !o.sizeGiven && !dataDir.empty();
}

// The smallest window the game is laid out for (screen points): a quarter of the reference
// screen, still wide enough for the level grid's five columns.
constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

void PrintUsage(std::ostream& out) {
    out << "usage: tubesort [--headless] [--frames N] [--screenshot out.png]\n"
        << "                [--tap X,Y@FRAME]... [--data-dir DIR] [--size WxH]\n"
        << "                [--scene NAME]   (Start, MainMenu or Main)\n"
        << "                [--autoplay N]   (a bot plays N levels from the menu)\n"
        << "                [--autoplay-daily]   (a bot plays today's daily puzzle)\n"
        << "                [--require-network]   (play stops while there is no network)\n"
        << "                [--board CODE]   (plays the board of a board code)\n"
        << "                [--help]\n";
}

[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "tubesort: " << bad << "\n";
    PrintUsage(std::cerr);
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    o.backend.minWidth = kMinWindowWidth;
    o.backend.minHeight = kMinWindowHeight;
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        const std::string& a = args.Option();
        if (a == "--help" || a == "-h") {
            PrintUsage(std::cout);
            std::exit(0);
        } else if (a == "--headless") {
            o.backend.headless = true;
        } else if (a == "--frames") {
            o.run.frames = args.Whole(1, 100'000'000);
        } else if (a == "--screenshot") {
            o.run.screenshot = cli::FileInExistingFolder(Usage, a, args.Value());
        } else if (a == "--data-dir") {
            o.dataDir = cli::NonEmpty(Usage, a, args.Value());
        } else if (a == "--scene") {
            o.scene = args.Value();
        } else if (a == "--autoplay") {
            o.autoplay = args.Whole(1, 1'000'000);
        } else if (a == "--autoplay-daily") {
            o.autoplayDaily = true;
            o.autoplay = 1;
        } else if (a == "--require-network") {
            o.requireNetwork = true;
        } else if (a == "--board") {
            o.board = args.Value();
            const boardcode::ReadResult read = boardcode::Read(o.board);
            if (!read.board) Usage("--board: " + read.error);
        } else if (a == "--size") {
            std::tie(o.backend.width, o.backend.height) = args.Size();
            o.sizeGiven = true;
            if (o.backend.width < kMinWindowWidth || o.backend.height < kMinWindowHeight)
                Usage("--size wants at least " + std::to_string(kMinWindowWidth) + "x" +
                      std::to_string(kMinWindowHeight) + ", the smallest window the game is " +
                      "laid out for, not '" + std::to_string(o.backend.width) + "x" +
                      std::to_string(o.backend.height) + "'");
        } else if (a == "--tap") {
            const std::string example = "X,Y@FRAME in screen pixels, for example 270,480@30";
            auto [point, frame] = cli::SplitOnce(Usage, a, args.Value(), '@', example);
            auto [x, y] = cli::SplitOnce(Usage, a, point, ',', example);
            eng::sdl::ScriptedTap t;
            t.at = {float(cli::WholeNumber(Usage, a, x, 0, 16384)),
                    float(cli::WholeNumber(Usage, a, y, 0, 16384))};
            t.frame = cli::WholeNumber(Usage, a, frame, 1, 100'000'000);
            o.run.taps.push_back(t);
        } else {
            args.Unknown();
        }
    }
    if (!o.run.screenshot.empty() && o.run.frames == 0 && o.autoplay == 0) o.run.frames = 60;
    // Scripted runs step exact frames so that a screenshot shows the same moment every time.
    o.run.fixedStep = o.backend.headless || o.run.frames > 0;
    return o;
}

// One run of the game in the backend's window. The app's teardown at the end deactivates every
// object (the top bar stores its heart clock) and closes the settings store and the log.
int RunGame(eng::sdl::SdlBackend& backend, const Options& opt, eng::AppOptions appOptions,
            std::unique_ptr<eng::SettingsStore> store) {
    eng::App app(std::move(appOptions), std::move(store));
    eng::Platform::SetServices(std::make_unique<eng::sdl::SdlPlatformServices>(
        backend, "com.tubesort.game", !opt.backend.headless));
    backend.RefreshScreenSize();
    RegisterGameScenes();
    eng::SceneManager::LoadSceneNow(opt.scene.empty() ? StartSceneName() : opt.scene);
    int code = opt.autoplay > 0 ? RunAutoplay(app, backend, opt.run, opt.autoplay,
                                              opt.backend.headless, opt.autoplayDaily)
                                : eng::sdl::SdlRunner(app, backend, opt.run).Run();
    const std::filesystem::path dataDir = app.Options().dataDir;
    if (KeepsWindowPlace(opt, dataDir) && !backend.Place().Save(WindowPlaceFile(dataDir)))
        eng::Log::Warning("The window's place could not be kept in ",
                          WindowPlaceFile(dataDir).string());
    // Closed: the window goes at once, whatever the rest of the shut-down still does.
    backend.HideWindow();
    eng::Platform::SetServices(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Before any thread: by default every worker that paints art gets a heap of its own, and
    // the freed pictures it leaves there stay resident (the loop keeps freed memory for
    // reuse), 8 MB on a large board. One heap shared by all threads reuses what the workers
    // free for the main thread's next textures instead of holding both (a second heap
    // peaked a few megabytes higher on a level); the painting spends its time in the
    // pixels, not in the allocator.
    mallopt(M_ARENA_MAX, 1);
#endif
    Options opt = Parse(argc, argv);
    NetworkObjects::SetRequireNetwork(opt.requireNetwork);
    MainMenu::BoardCodeEntry::SetPending(opt.board);
    try {
        // The bot prints its own lines; the log still goes to the data folder's file.
        eng::AppOptions appOptions{.dataDir = eng::ResolveDataDir(opt.dataDir),
                                   .logToConsole = opt.autoplay == 0};
        eng::Log::SetConsole(appOptions.logToConsole);
        // The settings store opens on a thread of its own while SDL brings the window up:
        // each takes a few milliseconds (a first start's new file and its syncs more), and
        // neither needs the other. Nothing changes the environment meanwhile, which both read.
        std::future<std::unique_ptr<eng::SettingsStore>> store =
            std::async(std::launch::async, eng::App::OpenStore, appOptions);
        if (KeepsWindowPlace(opt, appOptions.dataDir))
            opt.backend.place = eng::WindowPlace::Load(WindowPlaceFile(appOptions.dataDir));
        eng::sdl::SdlBackend backend(opt.backend);
        // The transfer library loads on a thread of its own when the first request needs it
        // (most runs make none).
        eng::WebRequest::LoadLibraryOnFirstRequest();
        // A headless run has no window to show the icon on.
        if (!opt.backend.headless) backend.SetWindowIcon(art::AppIcon(128));
        const int code = RunGame(backend, opt, std::move(appOptions), store.get());
        // Everything the player keeps is on disk now. SDL's orderly shut-down (closing the
        // audio device, which waits for its buffer, the fonts, the display connection) would
        // keep a closed game's process alive well after its window has gone; the system
        // takes all of it back at once.
        std::cout.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    } catch (const std::exception& e) {
        // One clear line (a level file that cannot be played names itself here), never an
        // abort: the settings store has committed every write already.
        std::cerr << "tubesort: " << e.what() << "\n";
        // Not a return from main: the transfer library may still be loading.
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(1);
    }
}
