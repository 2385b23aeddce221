#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/ui/ShowHidable.h"

class Holder;

/// The overlay of a level being played: level number, undo charges, the three boosters
/// (undo, level reset, extra tube), skip and menu, and the help pointer that starts pulsing
/// over a holder a few seconds into the level. Undo is free while charges are left; the
/// boosters are otherwise sold through the shared offer panel for coins or a watched video.
/// One per game scene, so charges and the help timer start afresh for every level.
class GamePlayPanel : public ShowHidable {
public:
    /// Free undo charges at the start of every level, and what the undo offer restores.
    static constexpr int kFreeUndos = 2;
    /// Coin price of each booster offer.
    static constexpr int kBoosterPrice = 100;
    /// Speed of the loading cover on the way back to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    // Set where the panel is placed.
    eng::Handle<eng::ui::Button> _undoBtn;
    eng::Handle<eng::ui::Text> _lvlTxt;
    eng::Handle<eng::ui::Text> _undoTxt;
    /// The how-to-play hint, shown on level 1 only.
    eng::Handle<eng::GameObject> _lvlTutorial;
    /// Plays the help animation while its flag "Help" is on.
    eng::Handle<eng::Animator> helpAnimator;
    /// Seconds before the help animation starts.
    float maxHelpDealy = 3;
    /// Seconds since the help animation was last switched.
    float helpTimer = 0;
    bool isHelp = false;
    /// The world object that carries the help animation; the panel keeps it over the holder
    /// of a move that can be made. None leaves the animation where it was placed.
    eng::Handle<eng::GameObject> helpPointer;

    // The booster offers, as the offer panel shows them.
    static OutOfHeartPanel::Data UndoOffer();
    static OutOfHeartPanel::Data ResetOffer();
    static OutOfHeartPanel::Data HolderOffer();

    // Button handlers.
    void OnClickUndo();
    void OnClickRestart();
    void OnClickAddHolder();
    /// Counts the level as done and moves on; free, and without the click sound.
    void OnClickSkip();
    void OnClickMenu();

    void BuyUndo();
    void BuyReset();
    void BuyHolder();

    /// Switches the help animation and restarts its timer.
    void HelpAnimation(bool value);
    void UpdateUndoText();

    /// The holder the help pointer points at: the first whose top ball can go onto its own
    /// colour, else the first mixed one that can go into an empty holder; nullptr when the
    /// board offers neither.
    static Holder* HelpTarget();

protected:
    /// Sets the level up: help timer, two undo charges, top bar, labels.
    void Start() override;
    /// Undo button state, help timer, the pointer's place and the H key.
    void Update() override;

private:
    /// What the reset offer does once paid: restart with a heart left, else the heart offer
    /// and the menu.
    static void ResetLevel();
    void PlaceHelpPointer();
};
