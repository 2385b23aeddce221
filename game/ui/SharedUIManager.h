#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "game/base/Singleton.h"

class PopUpPanel;

/// What each shared panel is for; the registry holds one panel per role.
enum class SharedPanel {
    Loading,     // the cover over a scene load
    Rating,      // the rating question
    Consent,     // the data-use question
    Pause,       // the game screen's pause panel
    Topbar,      // the top bar: hearts, coins, back
    Setting,     // the settings
    OutOfHeart,  // the offer panel (hearts, boosters, coins)
    Tutorial,    // how to play
    Count
};

/// The registry of the panels that the menu and the game screen share: the loading cover, the
/// top bar, pause, settings, the offer panel and the pop-ups. They are children of the
/// manager's object, so they survive scene loads with it, and any code reaches them through
/// the static getters, which read none while no manager exists (callers check where it
/// matters). The registry knows them by role, as components only: the typed getters live with
/// the panels (game/panels/SharedPanels.h). It also holds the click sound, the background
/// pictures and the message pop-up.
class SharedUIManager : public Singleton<SharedUIManager> {
public:
    // Set where the shared UI is built.
    eng::Handle<::PopUpPanel> _popUpPanel;
    /// The button-click sound.
    eng::Handle<eng::AudioSource> _audio;
    /// Background pictures; the index is the stored background id.
    std::vector<eng::SpritePtr> _backgrounds;

    /// Registers `panel` as the one for `role` (none clears it).
    void SetPanel(SharedPanel role, eng::Component* panel);
    /// The panel registered for `role`; none without a manager or a panel.
    static eng::Component* Panel(SharedPanel role);
    /// The panel for `role` as the type that role is built with; none when it is another.
    template <class T>
    static T* PanelAs(SharedPanel role) {
        return dynamic_cast<T*>(Panel(role));
    }

    /// The picture of the selected background; none without a manager or for an id that
    /// the list does not hold (logged, since the shop only offers ids that exist).
    static eng::SpritePtr GetBackground();
    static ::PopUpPanel* PopUpPanel();

    /// Plays the click sound once from the start; nothing without a manager or a sound.
    static void OnClickSound();

private:
    std::array<eng::Handle<eng::Component>, std::size_t(SharedPanel::Count)> panels_;
};
