#pragma once

namespace demo {

/// Registers the "Demo" scene: a board of holders and balls on a backdrop, the top bar, the
/// booster buttons and a level-complete panel that pops in and out. The program opens it with
/// `--scene Demo`; the game itself starts from its own scenes.
void RegisterDemoScene();

}  // namespace demo
