#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

class Holder;
class ShowHidable;

namespace Game {

/// The game screen's controller: the effects around the board (a sparkle over every holder
/// that fills with one colour or is added, confetti on the win) and, with the game flow, the
/// panels of the level's end. One per game scene.
class UIManager : public eng::Component {
public:
    /// Seconds between a holder's completion and its sparkle.
    static constexpr float kHolderEffectDelay = 0.2f;
    /// Height above the holder's base at which a completed holder sparkles.
    static constexpr float kHolderEffectHeight = 3.5f;
    /// Seconds an effect object lives.
    static constexpr float kHolderEffectLife = 2;
    /// Seconds between the win and the confetti.
    static constexpr float kWinEffectDelay = 0.2f;

    /// The controller of the current game scene, or nullptr.
    static UIManager* Instance() { return instance_.Get(); }

    /// Plays the holder's completion effect a moment after the last ball has landed.
    void OnHolderCompleted(Holder* holder);
    /// Creates the holder effect at `pos`, activates it and removes it two seconds later.
    void HolderParticle(eng::Vec3 pos);
    /// The board's win: starts the level-complete sequence, adds the play time to the stored
    /// total and reports the level.
    void LevelManagerOnLevelCompleted();
    /// Starts the level after this one, or, with no heart left, raises NoHeartForNextLevel
    /// (the heart offer opens on it) and goes back to the menu.
    void LoadNextLevel();
    /// Raised when the next level cannot start for want of a heart.
    static eng::Event<>& NoHeartForNextLevel();

    /// Seconds between the confetti and the level-complete panel.
    static constexpr float kCompletePanelDelay = 0.5f;
    /// Speed of the loading cover on the way back to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    /// No game screen has opened yet on this device (stored).
    static bool IsFirstTime();
    static void SetIsFirstTime(bool value);

    // Scene settings. Effect templates build their object inactive; activating starts it.
    void SetWinEffect(eng::Template t) { _winEffect = std::move(t); }
    eng::Template holderEffect;
    /// Opened after a win: the level-complete panel, which the flow only shows.
    eng::Handle<ShowHidable> _levelCompletePanel;
    /// Opened on the first game screen ever; the shared one when left empty.
    eng::Handle<ShowHidable> _tutorialPanel;

protected:
    void Awake() override;
    /// The tutorial, the first time ever; after the scene has set the panels.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine HolderCompletedEnumerator(eng::Vec3 position);
    eng::Routine LevelCompletedEnumerator();

    static inline eng::Handle<UIManager> instance_;
    eng::Template _winEffect;
    eng::Event<>::Token levelCompletedToken_ = 0;
    eng::Event<>::Token holderCompletedToken_ = 0;
    eng::Event<>::Token holderAddedToken_ = 0;
};

}  // namespace Game
