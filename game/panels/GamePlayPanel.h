#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/rules/Board.h"
#include "game/rules/HelpPointer.h"
#include "game/rules/Level.h"
#include "game/rules/MoveRule.h"
#include "game/ui/ShowHidable.h"

class Holder;

/// The overlay of a level being played: level number, undo charges, the four boosters
/// (undo, level reset, extra tube, hint), skip and menu, and the help pointer that starts
/// pulsing over a holder a few seconds into the level. Undo is free while charges are left;
/// the boosters are otherwise sold through the shared offer panel for coins or a watched video.
/// The hint lifts the first ball of a shortest way to the win and points at where it goes;
/// the dead-end notice tells the player, without a charge, when the tubes can no longer be
/// sorted. Both read the board's `BoardAdvisor`, so the frame never waits for a search.
/// One per game scene, so charges and the help timer start afresh for every level.
class GamePlayPanel : public ShowHidable {
public:
    /// Free undo charges at the start of every level, and what the undo offer restores.
    static constexpr int kFreeUndos = Economy::kFreeUndos;
    /// Speed of the loading cover on the way back to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    // Set where the panel is placed.
    eng::Handle<eng::ui::Button> _undoBtn;
    /// Makes again the move UNDO took back; shown only while there is one, and free.
    eng::Handle<eng::ui::Button> _redoBtn;
    eng::Handle<eng::ui::Text> _lvlTxt;
    /// The word before the level number ("LEVEL", or "DAILY" on the daily puzzle).
    eng::Handle<eng::ui::Text> _lvlCaption;
    /// SKIP, which the daily puzzle does not have (there is no next level to skip to).
    eng::Handle<eng::GameObject> _skipButton;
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
    /// of the next move on the first level. None leaves the animation where it was placed.
    eng::Handle<eng::GameObject> helpPointer;
    /// The glow behind HINT that breathes while the help points there.
    eng::Handle<eng::ui::Image> hintGlow;
    /// The world arrow over the tube the hinted ball goes to; its animator's "Help" flag is on
    /// while it shows.
    eng::Handle<eng::GameObject> hintArrow;
    eng::Handle<eng::Animator> hintAnimator;
    /// The calm line over the boosters that says the tubes cannot be sorted any more.
    eng::Handle<eng::GameObject> deadEndNotice;
    eng::Handle<eng::ui::Text> deadEndText;
    /// SHOW on the notice of a dead end (not on the no-hint line); the text keeps clear of it.
    eng::Handle<eng::GameObject> deadEndShow;
    float noticeTextWidth = 880, noticeTextWidthBesideShow = 690;
    float noticeFontSize = 42, noticeFontSizeBesideShow = 36;
    /// The move counter over the boosters: the moves made, and the star goals once the
    /// level's shortest solution is known. It gives way to the first level's how-to line
    /// and to the notice.
    eng::Handle<eng::GameObject> moveCounter;
    eng::Handle<eng::ui::Text> movesTxt, threeStarsTxt, twoStarsTxt;
    eng::Handle<eng::GameObject> starGoals;
    /// SHOW at the counter's right end, on a level already won or skipped: the way from the
    /// level's start. The counter's words move left for it.
    eng::Handle<eng::GameObject> replayShow;
    static constexpr float kReplayShowRoom = 110;
    /// What the counter reads: "MOVES 7".
    static std::string MovesText(int moves);
    /// Soft glows behind UNDO and TUBE that breathe while the notice shows.
    std::vector<eng::Handle<eng::ui::Image>> deadEndGlows;

    /// What the notice says of a board that cannot be sorted, and of a hint that found no
    /// move in time (the next hint of the level is then free).
    static constexpr const char* kDeadEndText =
        "These tubes can't be sorted any more. UNDO a move or add a TUBE.";
    static constexpr const char* kNoHintText =
        "No hint found this time. Your next HINT in this level is free.";

    // The booster offers, as the offer panel shows them.
    static OutOfHeartPanel::Data UndoOffer();
    /// The daily puzzle starts again for free, so its offer has no word about hearts.
    static OutOfHeartPanel::Data ResetOffer(bool daily = false);
    static OutOfHeartPanel::Data HolderOffer();
    static OutOfHeartPanel::Data HintOffer();

    // Button handlers.
    void OnClickUndo();
    void OnClickRedo();
    void OnClickRestart();
    void OnClickAddHolder();
    /// A lost board: the notice, free. Otherwise the hint, bought through the offer (free
    /// once after a hint that found nothing); it shows as soon as its search has ended.
    void OnClickHint();
    /// Counts the level as done and moves on; free, and without the click sound.
    void OnClickSkip();
    void OnClickMenu();

    void BuyUndo();
    void BuyReset();
    void BuyHolder();
    void BuyHint();

    /// The hinted move while its arrow shows.
    std::optional<solver::Move> ShownHint() const { return hintShown_; }
    /// The dead-end notice (or the no-hint line) is showing.
    bool DeadEndShowing() const;

    /// Switches the help animation and restarts its timer.
    void HelpAnimation(bool value);
    void UpdateUndoText();

    /// What the help animation points at on the board as it stands (help::Choose over the
    /// advisor's answer): a holder on the first level, the HINT booster on the others.
    help::Target HelpTarget() const;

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
    void UpdateMoveCounter();
    /// Hint and notice, from the advisor's answer for the balls as they stand.
    void FollowAdvice();
    void ShowHint(solver::Move move);
    void ShowNotice(const char* text);
    void HideNotice();

    bool hintWanted_ = false;  // paid for, waiting for the search
    int hintPaidCoins_ = 0;    // what the waiting hint cost in coins (0: a video or owed)
    bool hintOwed_ = false;    // a paid hint found nothing: the next one is free
    std::optional<solver::Move> hintShown_;
    BoardBalls hintBalls_;  // the balls the shown hint is for
    const char* noticeText_ = nullptr;
    float glowTime_ = 0;
    float helpGlowTime_ = 0;
};
