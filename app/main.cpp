// Tube Sort in a window (or headless with --headless): the start scene, then the menu. The
// engine's demo scene stays registered as "Demo".
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/AutoplayRun.h"
#include "app/DemoScene.h"
#include "engine/core/App.h"
#include "engine/core/DataDir.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatformServices.h"
#include "engine/platform/sdl/SdlRunner.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Options {
    eng::sdl::BackendOptions backend;
    eng::sdl::RunOptions run;
    std::string dataDir;
    std::string scene;  // --scene: open a registered scene by name (the engine demo: "Demo")
    int autoplay = 0;   // --autoplay N: the bot plays N levels
};

[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "tubesort: " << bad << "\n"
              << "usage: tubesort [--headless] [--frames N] [--screenshot out.png]\n"
              << "                [--tap X,Y@FRAME]... [--data-dir DIR] [--size WxH]\n"
              << "                [--scene NAME]   (Demo: the engine's demo scene)\n"
              << "                [--autoplay N]   (a bot plays N levels from the menu)\n";
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--headless") {
            o.backend.headless = true;
        } else if (a == "--frames") {
            o.run.frames = std::atoi(value().c_str());
            if (o.run.frames <= 0) Usage("--frames wants a positive number");
        } else if (a == "--screenshot") {
            o.run.screenshot = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--autoplay") {
            o.autoplay = std::atoi(value().c_str());
            if (o.autoplay <= 0) Usage("--autoplay wants a positive number of levels");
        } else if (a == "--size") {
            std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &o.backend.width, &o.backend.height) != 2 ||
                o.backend.width <= 0 || o.backend.height <= 0)
                Usage("--size wants WxH, for example 540x960, not '" + v + "'");
        } else if (a == "--tap") {
            std::string v = value();
            eng::sdl::ScriptedTap t;
            if (std::sscanf(v.c_str(), "%f,%f@%d", &t.at.x, &t.at.y, &t.frame) != 3 || t.frame < 1)
                Usage("--tap wants X,Y@FRAME in screen pixels, for example 270,480@30, not '" + v +
                      "'");
            o.run.taps.push_back(t);
        } else {
            Usage("unknown option '" + a + "'");
        }
    }
    if (!o.run.screenshot.empty() && o.run.frames == 0 && o.autoplay == 0) o.run.frames = 60;
    // Scripted runs step exact frames so that a screenshot shows the same moment every time.
    o.run.fixedStep = o.backend.headless || o.run.frames > 0;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    try {
        eng::sdl::SdlBackend backend(opt.backend);
        // The bot prints its own lines; the log still goes to the data folder's file.
        eng::App app(
            {.dataDir = eng::ResolveDataDir(opt.dataDir), .logToConsole = opt.autoplay == 0});
        eng::Platform::SetServices(std::make_unique<eng::sdl::SdlPlatformServices>(
            backend, "com.tubesort.game", !opt.backend.headless));
        backend.RefreshScreenSize();
        demo::RegisterDemoScene();
        RegisterGameScenes();
        eng::SceneManager::LoadSceneNow(opt.scene.empty() ? StartSceneName() : opt.scene);
        int code = opt.autoplay > 0
                       ? RunAutoplay(app, backend, opt.run, opt.autoplay, opt.backend.headless)
                       : eng::sdl::SdlRunner(app, backend, opt.run).Run();
        eng::Platform::SetServices(nullptr);
        return code;
    } catch (const eng::EngineError& e) {
        std::cerr << "tubesort: " << e.what() << "\n";
        return 1;
    }
}
