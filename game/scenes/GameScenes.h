#pragma once

/// Registers the game's scenes with the scene manager; the program calls it once at start.
void RegisterGameScenes();

/// Hands global level `levelNo` to the game scene and loads it at once, without spending a
/// heart: the way in while there is no menu yet.
void OpenGameSceneOnLevel(int levelNo);
