#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "game/base/Singleton.h"

class LoadingPanel;
class RatingPopUp;
class PopUpPanel;
class ConsentPanel;
class PausePanel;
class TopbarPanel;
class SettingPanel;
class OutOfHeartPanel;
class TutorialPanel;

/// The registry of the panels that the menu and the game screen share: the loading cover, the
/// top bar, pause, settings, the offer panel and the pop-ups. They are children of the
/// manager's object, so they survive scene loads with it, and any code reaches them through
/// the static getters, which read none while no manager exists (callers check where it
/// matters). It also holds the click sound and the background pictures.
class SharedUIManager : public Singleton<SharedUIManager> {
public:
    // Set where the shared UI is built.
    eng::Handle<::LoadingPanel> _loadingPanel;
    eng::Handle<::RatingPopUp> _ratingPopUp;
    eng::Handle<::PopUpPanel> _popUpPanel;
    eng::Handle<::ConsentPanel> _consentPanel;
    eng::Handle<::PausePanel> _pausePanel;
    eng::Handle<TopbarPanel> _topbar;
    eng::Handle<SettingPanel> _settingPanel;
    eng::Handle<OutOfHeartPanel> _outOfHeartPanel;
    /// The how-to-play panel, opened from the settings and by the first game screen.
    eng::Handle<::TutorialPanel> _tutorialPanel;
    /// The button-click sound.
    eng::Handle<eng::AudioSource> _audio;
    /// Background pictures; the index is the stored background id.
    std::vector<eng::SpritePtr> _backgrounds;

    /// The picture of the selected background; none without a manager or for an id that
    /// the list does not hold (logged, since the shop only offers ids that exist).
    static eng::SpritePtr GetBackground();
    static ::LoadingPanel* LoadingPanel();
    static ::PausePanel* PausePanel();
    static TopbarPanel* topBar();
    static SettingPanel* settingPanel();
    static OutOfHeartPanel* outOfHeartPanel();
    static ::TutorialPanel* TutorialPanel();
    static ::RatingPopUp* RatingPopUp();
    static ::PopUpPanel* PopUpPanel();
    static ::ConsentPanel* ConsentPanel();

    /// Plays the click sound once from the start; nothing without a manager or a sound.
    static void OnClickSound();
};
