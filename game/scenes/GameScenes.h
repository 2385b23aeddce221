#pragma once

/// Gives the game the whole safe area of the window and registers the game's scenes with the scene
/// manager (the start scene, the menu "MainMenu" and the game scene "Main"); the program calls it
/// once at start.
void RegisterGameScenes();

/// The scene a run begins with: it creates the managers and hands over to the menu.
const char* StartSceneName();

/// Hands global level `levelNo` to the game scene and loads it at once, without spending a
/// heart and without the menu: for tools and tests that want a board straight away.
void OpenGameSceneOnLevel(int levelNo);
