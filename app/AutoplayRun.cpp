#include "app/AutoplayRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "engine/core/Time.h"
#include "engine/frame/App.h"
#include "engine/net/NetworkStatus.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "game/devtools/Autoplay.h"

int RunAutoplay(eng::App& app, eng::sdl::SdlBackend& backend, eng::sdl::RunOptions run, int levels,
                bool headless, bool daily) {
    // The local video service asks the device for a network although it never uses one; a
    // machine without one would leave the bot with no way to get hearts once coins run out.
    if (!eng::NetworkStatus::IsReachable()) {
        std::cout << "autoplay: no network reported; the local video service plays anyway\n";
        eng::NetworkStatus::Set(eng::NetworkReachability::LocalNetwork);
    }
    Autoplay bot(levels, std::cout, daily);
    const auto started = std::chrono::steady_clock::now();
    long long frames = 0;
    bool quitAsked = false;
    if (headless) {
        while (!bot.Finished() && !app.QuitRequested() && !quitAsked) {
            // No window to close, but SIGTERM and SIGINT still arrive as SDL's quit event:
            // the run ends as a closed window's does, the store written by the app's end.
            SDL_Event e;
            while (SDL_PollEvent(&e)) quitAsked = quitAsked || e.type == SDL_QUIT;
            bot.BeforeFrame();
            app.Frame(1.0 / std::max(1, eng::Time::TargetFrameRate()));
            ++frames;
        }
    } else {
        run.beforeFrame = [&bot] { bot.BeforeFrame(); };
        run.until = [&bot] { return bot.Finished(); };
        eng::sdl::SdlRunner runner(app, backend, run);
        runner.Run();
        frames = runner.FramesRun();
        quitAsked = !bot.Finished();
    }
    if (quitAsked) std::cout << "autoplay: stopped: the run was asked to end\n";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!run.screenshot.empty()) {
        // The screen where the bot stopped, for pictures of a late level: two seconds on, so
        // that the win's show has played to its end, then one drawn frame.
        for (int i = 0; i < 2 * std::max(1, eng::Time::TargetFrameRate()); ++i)
            app.Frame(1.0 / std::max(1, eng::Time::TargetFrameRate()));
        backend.QueueScreenshot(run.screenshot);
        app.Frame(1.0 / std::max(1, eng::Time::TargetFrameRate()),
                  [&backend] { backend.Render(); });
        backend.FlushScreenshots();
    }
    bot.PrintSummary(seconds, frames);
    return bot.ExitCode();
}
