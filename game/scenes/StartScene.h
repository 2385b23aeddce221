#pragma once
#include "game/progress/ResourceManager.h"

/// The first scene of a run: it brings up the managers that live for the whole run and hands
/// over to the menu behind the loading cover. Nothing refers to it by name but the program's
/// start.
namespace StartScene {

inline constexpr const char* kName = "Start";

/// Builds the scene into the current world; registered under kName.
void Build();

/// The managers of the run, each only when none exists yet: the resource store (which reads
/// the level files as `levelRead` says), the game manager, the shared UI with the sound
/// switches, and the ads manager over the desktop services. A test that installs its own ads
/// manager first keeps it.
void CreateManagers(ResourceManager::LevelRead levelRead = ResourceManager::LevelRead::AtWake);

}  // namespace StartScene
