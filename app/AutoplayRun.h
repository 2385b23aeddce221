#pragma once
#include "engine/platform/sdl/SdlRunner.h"

namespace eng {
class App;
}

/// Runs the game with the autoplay bot for `levels` levels and returns the exit status (0
/// when every level was won). Headless, frames run back to back on the simulated clock and
/// nothing is drawn; in a window the bot plays at the window's pace, to be watched. With
/// `daily` the bot plays today's daily puzzle instead of the next level.
int RunAutoplay(eng::App& app, eng::sdl::SdlBackend& backend, eng::sdl::RunOptions run, int levels,
                bool headless, bool daily = false);
