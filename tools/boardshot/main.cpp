// boardshot: draws the game scene on one board, headless, and saves the picture.
//   boardshot --level 300 --out expert.png
//   boardshot --board "0,0,1,1;1,1,0,0;;" --mode easy --lift 0 --out easy.png
// A board is columns separated by ';', each a bottom-first list of group ids.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>

#include "cli/CommandLine.h"
#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/GameScenes.h"

namespace {

// Also handed to the argument parser as its error handler. Being noreturn, it lets ParseMode end
// without a return value. Bad usage exits with 2, an engine error with 1.
[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "boardshot: " << bad << "\n"
              << "usage: boardshot (--level N | --board COLUMNS [--mode easy|normal|hard|expert])\n"
              << "                 [--lift HOLDER] [--frames N] [--size WxH] --out FILE.png\n";
    std::exit(2);
}

// Splits on ';' and then on ','. For "0,0,1,1;1,1,0,0;;" the loop yields two full columns and one
// empty one, and the final ';' adds the fourth, also empty. Empty ids are skipped, so "1,,2" is a
// column of two balls.
Level ParseBoard(const std::string& text) {
    Level level;
    level.no = 1;
    std::stringstream columns(text);
    std::string column;
    while (std::getline(columns, column, ';')) {
        LevelColumn c;
        std::stringstream ids(column);
        std::string id;
        while (std::getline(ids, id, ','))
            if (!id.empty()) c.values.push_back(cli::WholeNumber(Usage, "--board", id, 0, 1000));
        level.map.push_back(c);
    }
    // getline drops a trailing empty column; "a;b;" means a third, empty holder.
    if (!text.empty() && text.back() == ';') level.map.emplace_back();
    return level;
}

GameMode ParseMode(const std::string& m) {
    if (m == "easy") return GameMode::Easy;
    if (m == "normal") return GameMode::Normal;
    if (m == "hard") return GameMode::Hard;
    if (m == "expert") return GameMode::Expert;
    Usage("unknown mode '" + m + "'");
}

}  // namespace

int main(int argc, char** argv) {
    // Level 0 and lift -1 mean that the option was not given; both lie outside the ranges asked of
    // the parser below.
    int levelNo = 0, lift = -1, frames = 40;
    std::string board, out, mode = "easy";
    eng::sdl::BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.audio = false;
    backendOptions.width = 1080;
    backendOptions.height = 1920;
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        const std::string& a = args.Option();
        if (a == "--level")
            levelNo = args.Whole(1, 1'000'000);
        else if (a == "--board")
            board = args.Value();
        else if (a == "--mode")
            mode = args.Value();
        else if (a == "--lift")
            lift = args.Whole(0, 1'000);
        else if (a == "--frames")
            frames = args.Whole(0, 100'000'000);
        else if (a == "--out")
            out = args.Value();
        else if (a == "--size")
            std::tie(backendOptions.width, backendOptions.height) = args.Size();
        else
            args.Unknown();
    }
    // Either source of a board is enough. If both are given, the level number wins, because it is
    // tested first below.
    if (out.empty() || (levelNo <= 0 && board.empty())) Usage("a board and --out are needed");

    try {
        // Declared before the app so that it is destroyed after it.
        eng::sdl::SdlBackend backend(backendOptions);
        eng::App app;
        backend.RefreshScreenSize();
        RegisterGameScenes();
        if (levelNo > 0) {
            OpenGameSceneOnLevel(levelNo);
        } else {
            // The data is set before the scene is loaded, so it is in place when the scene starts.
            // Mode and board text are read only on this branch, so --mode has no effect together
            // with --level.
            Korvane::GameManager::SetLoadGameData({ParseMode(mode), ParseBoard(board), 1});
            eng::SceneManager::LoadSceneNow("Main");
        }
        auto* levelManager = LevelManager::Instance();
        // Each frame advances the game by a fixed 1/60 second whatever the real time, so the
        // default 40 frames are two thirds of a second of play. Frame 1 runs before any input, the
        // press comes at frame 2 and the release at frame 3, so --lift needs at least two frames.
        // A holder index past the last one is ignored.
        for (int f = 1; f <= frames; ++f) {
            if (f == 2 && lift >= 0 && levelManager &&
                std::size_t(lift) < levelManager->Holders().size()) {
                // Through the tap path, at the middle of the tube, as a player would.
                const Holder& h = *levelManager->Holders()[std::size_t(lift)];
                // The point lies four ball radii, or two ball diameters, along the holder's own y
                // axis, half the height of four stacked balls. It is turned into screen
                // coordinates because a pointer press is fed in those.
                const auto s = eng::Camera::Main()->WorldToScreenPoint(
                    h.transform().TransformPoint({0, 2 * h.BallRadius() * 2, 0}));
                eng::Input::FeedPointerDown({s.x, s.y});
            }
            // Sent even when nothing was pressed. It comes a frame after the press, so the scene
            // gets one whole frame with the pointer down.
            if (f == 3) eng::Input::FeedPointerUp({0, 0});
            app.Frame(1.0 / 60, [&] { backend.Render(); });
        }
        // Queued after the last frame, so the lift has had all the remaining frames to play out,
        // and flushed before the result is reported.
        backend.QueueScreenshot(out);
        backend.FlushScreenshots();
        // Without a level manager the line still prints, with 0 holders and mode -1.
        std::cout << "boardshot: " << out << " (" << backend.PixelWidth() << "x"
                  << backend.PixelHeight() << ", "
                  << (levelManager ? levelManager->Holders().size() : 0) << " holders, mode "
                  << (levelManager ? int(levelManager->GameMode()) : -1) << ")\n";
        return 0;
    } catch (const eng::EngineError& e) {
        std::cerr << "boardshot: " << e.what() << "\n";
        return 1;
    }
}
