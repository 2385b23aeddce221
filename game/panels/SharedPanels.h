#pragma once
#include "game/ui/SharedUIManager.h"

class ConsentPanel;
class LoadingPanel;
class OutOfHeartPanel;
class PausePanel;
class RatingPopUp;
class SettingPanel;
class TopbarPanel;
class TutorialPanel;

/// The shared panels by their own types, for the code above the panels: each getter reads the
/// shared UI registry's panel of that role, and none while no manager or no such panel exists.
struct SharedPanels {
    static ::LoadingPanel* LoadingPanel();
    static ::PausePanel* PausePanel();
    static TopbarPanel* topBar();
    static SettingPanel* settingPanel();
    static OutOfHeartPanel* outOfHeartPanel();
    static ::TutorialPanel* TutorialPanel();
    static ::RatingPopUp* RatingPopUp();
    static ::ConsentPanel* ConsentPanel();
};
