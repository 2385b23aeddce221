#pragma once

namespace demo {

/// Registers the "Demo" scene: a board of holders and balls on a backdrop, the top bar, the
/// booster buttons and a level-complete panel that pops in and out. It stands in for the game
/// until the game's own scenes are wired into the program.
void RegisterDemoScene();

}  // namespace demo
