/*
 * Drives the overlay of a level in play: Start sets the charges, labels and buttons for the board,
 * and Update then brings the display in line with the board and its advisor every frame. Clicks on
 * the boosters end in an offer on the shared panel, and the action handed over with it runs once
 * the player has paid. A bought hint is not shown at once: the purchase only raises a flag, which
 * FollowAdvice answers when the advisor has a verdict for the balls. The hint arrow, the notice,
 * the help pointer and the move counter share one area of attention, so FollowAdvice settles the
 * first two before the others are placed.
 */
#include "game/panels/GamePlayPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/Holder.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/progress/Economy.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Board.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/HelpPointer.h"
#include "game/rules/MoveStars.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/Utilities.h"

namespace {

// Without a shared offer panel nothing happens: the action is dropped unrun, so no booster is
// handed out unpaid.
void ShowOffer(OutOfHeartPanel::Data data, OutOfHeartPanel::Action action) {
    if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel())
        offer->SHOW(std::move(data), std::move(action));
}

}  // namespace

// The 2 is written into the text while BuyUndo delivers kFreeUndos, so the two have to change
// together. The no-break space keeps the number on the same line as its word.
OutOfHeartPanel::Data GamePlayPanel::UndoOffer() {
    return OutOfHeartPanel::Data::Make("GET UNDOS",
                                       "Watch a video or pay coins to get 2\u00A0undos",
                                       OutOfHeartPanel::kIconUndo, Economy::kBoosterPrice);
}

// BuyReset passes the board's Free() here, so every board that restarts without a heart gets the
// wording without hearts, not just the daily puzzle.
OutOfHeartPanel::Data GamePlayPanel::ResetOffer(bool daily) {
    return OutOfHeartPanel::Data::Make(
        "RESET LEVEL",
        daily ? "Watch a video or pay coins to start the level again"
              : "Watch a video or pay coins to start the level again (uses\u00A01\u00A0heart)",
        OutOfHeartPanel::kIconReset, Economy::kBoosterPrice,
        daily ? "" : "* Level Restart Required On Heart.");
}

OutOfHeartPanel::Data GamePlayPanel::HolderOffer() {
    return OutOfHeartPanel::Data::Make("ADD TUBE",
                                       "Watch a video or pay coins to get an extra tube",
                                       OutOfHeartPanel::kIconExtraTube, Economy::kBoosterPrice);
}

OutOfHeartPanel::Data GamePlayPanel::HintOffer() {
    return OutOfHeartPanel::Data::Make("HINT", "Watch a video or pay coins to see the next move",
                                       OutOfHeartPanel::kIconHint, Economy::kBoosterPrice);
}

void GamePlayPanel::Start() {
    helpTimer = 0;
    // Every level starts with its free charges, whatever the last level left.
    ResourceManager::SetUndo(kFreeUndos);
    if (TopbarPanel* bar = SharedPanels::topBar()) bar->Show(true, true);
    const LevelManager* board = LevelManager::Instance();
    const int levelNo = board ? board->LevelNo() : 0;
    const std::optional<int> day = board ? board->Daily() : std::nullopt;
    if (_lvlTxt)
        _lvlTxt->SetText(day ? daily::WeekdayName(daily::Weekday(*day))
                             : Utilities::TwoDigits(levelNo));
    // A board with a code replaces what was just written: the badge shows the size of its map
    // under the caption TUBES. This has to come after the weekday or level number, or that would
    // win.
    const bool brought = board && !board->BoardCode().empty();
    if (_lvlTxt && brought) _lvlTxt->SetText(std::to_string(board->Level().map.size()));
    if (_lvlCaption && day) _lvlCaption->SetText("DAILY");
    if (_lvlCaption && brought) _lvlCaption->SetText("TUBES");
    if (_skipButton) _skipButton->SetActive(!(board && board->Free()));
    if (_lvlTutorial) _lvlTutorial->SetActive(levelNo == 1);
    // A level of the catalogue already won or skipped can show its way from the start.
    const bool passed =
        board && !board->Free() && ResourceManager::LevelStars(levelNo) != kStarsNone;
    // The room is made only when SHOW goes from hidden to shown, so the parts are not moved a
    // second time. Each other child goes left by kReplayShowRoom: one at x = 40 ends at x = -70.
    if (eng::GameObject* show = replayShow.Get(); show && passed && !show->ActiveSelf()) {
        show->SetActive(true);
        if (eng::GameObject* counter = moveCounter.Get())
            for (std::size_t i = 0; i < counter->ChildCount(); ++i)
                if (eng::GameObject* part = counter->Child(i); part != show)
                    if (auto* rt = part->GetComponent<eng::ui::RectTransform>())
                        rt->SetAnchoredPosition(rt->AnchoredPosition() -
                                                eng::Vec2{kReplayShowRoom, 0});
    }
    UpdateUndoText();
}

void GamePlayPanel::Update() {
    const LevelManager* board = LevelManager::Instance();
    // OnClickUndo takes a charge without asking whether a move was taken back, so this switch is
    // what ties the click to a board that has one.
    if (_undoBtn) _undoBtn->SetInteractable(board && board->HaveUndo());
    if (eng::ui::Button* redo = _redoBtn.Get()) {
        const bool again =
            board && board->CurrentState() == LevelManager::State::Playing && board->HaveRedo();
        // The button is switched only on a change, not set again every frame.
        if (redo->gameObject()->ActiveSelf() != again) redo->gameObject()->SetActive(again);
    }
    helpTimer += eng::Time::DeltaTime();
    // With the default delay, help starts once more than 3 seconds have passed since its last
    // switch. While isHelp is on the timer runs on without effect, until HelpAnimation(false)
    // starts a new wait.
    if (!isHelp && helpTimer > maxHelpDealy) HelpAnimation(true);
    if (eng::Input::GetKeyDown(eng::KeyCode::H))
        if (LevelManager* b = LevelManager::Instance()) b->AddEmptyHolder();
    // The order matters: FollowAdvice decides whether the hint arrow and the notice show, and the
    // two calls after it read that. Run earlier, they would work from the last frame's state, and
    // the pointer or counter could overlap a notice for a frame.
    FollowAdvice();
    PlaceHelpPointer();
    UpdateMoveCounter();
}

std::string GamePlayPanel::MovesText(int moves) {
    return "MOVES " + std::to_string(moves);
}

void GamePlayPanel::UpdateMoveCounter() {
    eng::GameObject* counter = moveCounter.Get();
    const LevelManager* board = LevelManager::Instance();
    if (!counter || !board) return;
    const bool tutorial = _lvlTutorial && _lvlTutorial->ActiveSelf();
    // While a way plays, its own line stands there.
    const bool show = !tutorial && !DeadEndShowing() && !board->Showing();
    if (counter->ActiveSelf() != show) counter->SetActive(show);
    if (!show) return;
    if (movesTxt) movesTxt->SetText(MovesText(board->MovesMade()));
    const BoardAdvisor* advisor = BoardAdvisor::Instance();
    // -1 stands for a shortest solution not known (yet, or for want of an advisor). The goals then
    // stay hidden while the move count still shows; 0 counts as known.
    const int shortest = advisor ? advisor->DealtShortest() : -1;
    if (starGoals && starGoals->ActiveSelf() != (shortest >= 0))
        starGoals->SetActive(shortest >= 0);
    if (shortest < 0) return;
    if (threeStarsTxt) threeStarsTxt->SetText(std::to_string(MovesForStars(3, shortest)));
    if (twoStarsTxt) twoStarsTxt->SetText(std::to_string(MovesForStars(2, shortest)));
}

// True for both notice texts; noticeText_ tells which of them it is.
bool GamePlayPanel::DeadEndShowing() const {
    return deadEndNotice && deadEndNotice->ActiveSelf();
}

void GamePlayPanel::FollowAdvice() {
    LevelManager* board = LevelManager::Instance();
    const BoardAdvisor* advisor = BoardAdvisor::Instance();
    const solver::Advice* advice = advisor ? advisor->Current() : nullptr;
    // playing implies a board, so the code below may use the pointer wherever playing holds.
    const bool playing = board && board->CurrentState() == LevelManager::State::Playing;

    // The arrow stays while its ball is lifted over the same balls; any move, undo or other
    // tap ends it, and so does a way shown (the holders move under it).
    if (hintShown_ && (!playing || board->Showing() || !hintBalls_.SameAs(board->Board()) ||
                       board->Board().Selected() != hintShown_->from)) {
        hintShown_.reset();
        if (hintAnimator) hintAnimator->SetBool("Help", false);
        if (hintArrow) hintArrow->SetActive(false);
    }
    if (!playing || board->Showing()) {
        hintWanted_ = false;
        HideNotice();
        return;
    }
    // advice is null while there is no answer for the balls, and the request then waits for a
    // later frame. The flag is cleared before the verdict is looked at, so one purchase gets one
    // answer.
    if (hintWanted_ && advice) {
        hintWanted_ = false;
        if (advice->verdict == solver::Verdict::Solvable && advice->next) {
            ShowHint(*advice->next);
        } else if (advice->verdict == solver::Verdict::GaveUp) {
            // The coins are kept in this case: the free hint that the notice promises makes up for
            // them.
            hintOwed_ = true;
            ShowNotice(kNoHintText);
        } else if (advice->verdict == solver::Verdict::Unsolvable) {
            // Paid for while the search still ran, on balls that turned out lost: there is
            // no move to show, so the player gets back what the hint cost (the notice below
            // says why). A video cannot be given back; the next hint is free instead.
            if (hintPaidCoins_ > 0)
                Economy::Pay(hintPaidCoins_);
            else
                hintOwed_ = true;
        }
        // Forgotten after each answer, so that coins paid for this hint cannot be paid back for a
        // later one that was owed or got by video.
        hintPaidCoins_ = 0;
    }
    // The dead-end text stays just as long as the verdict does, so an undo or an extra tube that
    // changes the verdict clears it. The no-hint text stays while there is an answer and goes when
    // the advisor has none, as after the balls change.
    if (advice && advice->verdict == solver::Verdict::Unsolvable) {
        ShowNotice(kDeadEndText);
    } else if (noticeText_ == kDeadEndText || (noticeText_ && !advice)) {
        // The balls moved on: what the notice said is no longer known to hold.
        HideNotice();
    }
    if (DeadEndShowing()) {
        glowTime_ += eng::Time::DeltaTime();
        // Swings between 0.20 and 0.90, about once in two seconds (2 pi / 3.2). The no-hint line
        // shares the notice object, but UNDO and TUBE would not help there, so its glows are held
        // at 0.
        const float alpha = 0.55f + 0.35f * std::sin(glowTime_ * 3.2f);
        for (auto& glow : deadEndGlows)
            if (glow) glow->SetAlpha(noticeText_ == kDeadEndText ? alpha : 0);
    }
}

void GamePlayPanel::ShowHint(solver::Move move) {
    LevelManager* board = LevelManager::Instance();
    if (!board || move.to < 0 || move.to >= int(board->Holders().size())) return;
    // Lifting can leave another holder, or none, selected. The hint is recorded only once the
    // right ball is up, since FollowAdvice ends a hint whose source is not the selected holder.
    board->Lift(move.from);
    if (board->Board().Selected() != move.from) return;
    hintShown_ = move;
    hintBalls_ = BoardBalls(board->Board());
    // Starts the help's wait over. Should it run out while the arrow is still up, PlaceHelpPointer
    // keeps the pointer hidden because hintShown_ is set.
    HelpAnimation(false);
    if (eng::GameObject* arrow = hintArrow.Get()) {
        const Holder& target = *board->Holders()[std::size_t(move.to)];
        // Same spot as in PlaceHelpPointer: the position asked for MaxBalls(), raised by half a
        // ball radius.
        const eng::Vec2 rim = target.GetBallPosition(target.MaxBalls());
        arrow->transform().SetPosition({rim.x, rim.y + 0.5f * target.BallRadius(), 0});
        arrow->SetActive(true);
        if (hintAnimator) hintAnimator->SetBool("Help", true);
    }
}

void GamePlayPanel::ShowNotice(const char* text) {
    // FollowAdvice calls this every frame of a dead end. Without this return glowTime_ would be
    // zeroed each time and the glow would stand still near 0.55. The texts are compared by
    // address, so callers must pass kDeadEndText or kNoHintText itself, not a copy.
    if (noticeText_ == text && DeadEndShowing()) return;
    noticeText_ = text;
    const bool show = text == kDeadEndText;
    if (deadEndShow) deadEndShow->SetActive(show);
    if (deadEndText) {
        deadEndText->SetText(text);
        deadEndText->SetFontSize(show ? noticeFontSizeBesideShow : noticeFontSize);
        // Beside SHOW the text takes the notice's left part.
        // (the label fills its box, which is what has the size)
        eng::GameObject* holder = deadEndText->gameObject()->Parent();
        auto* box = holder ? holder->GetComponent<eng::ui::RectTransform>() : nullptr;
        const float width = show ? noticeTextWidthBesideShow : noticeTextWidth;
        if (box) {
            box->SetSizeDelta({width, box->SizeDelta().y});
            // With the default widths the shift is (690 - 880) / 2 = -95. For a box placed by its
            // middle that keeps the left edge at -440 and frees the 190 units on the right for
            // SHOW.
            box->SetAnchoredPosition({show ? (width - noticeTextWidth) / 2 : 0, 6});
        }
    }
    if (deadEndNotice) deadEndNotice->SetActive(true);
    if (_lvlTutorial) _lvlTutorial->SetActive(false);
    glowTime_ = 0;
}

void GamePlayPanel::HideNotice() {
    // FollowAdvice calls this on every frame without play, so a notice already gone must cost
    // nothing and leave the how-to line alone.
    if (!noticeText_) return;
    noticeText_ = nullptr;
    if (deadEndNotice) deadEndNotice->SetActive(false);
    for (auto& glow : deadEndGlows)
        if (glow) glow->SetAlpha(0);
    const LevelManager* board = LevelManager::Instance();
    // ShowNotice hid the how-to line; it comes back on level 1, but not once play has ended.
    if (_lvlTutorial && board && board->CurrentState() == LevelManager::State::Playing)
        _lvlTutorial->SetActive(board->LevelNo() == 1);
}

void GamePlayPanel::HelpAnimation(bool value) {
    isHelp = value;
    if (helpAnimator) helpAnimator->SetBool("Help", value);
    // Reset on both switches, so the wait before the next help counts from the moment the last one
    // was turned off.
    helpTimer = 0;
}

void GamePlayPanel::UpdateUndoText() {
    if (_undoTxt) _undoTxt->SetText(Utilities::TwoDigits(ResourceManager::Undo()));
}

help::Target GamePlayPanel::HelpTarget() const {
    const LevelManager* board = LevelManager::Instance();
    // The default target points at nothing, which makes PlaceHelpPointer hide both the glow and
    // the pointer.
    if (!board || board->CurrentState() != LevelManager::State::Playing || board->Showing())
        return {};
    const BoardAdvisor* advisor = BoardAdvisor::Instance();
    // The first level teaches the moves themselves; the daily puzzle is never that level.
    const bool teaching = board->LevelNo() == 1 && !board->Daily();
    return help::Choose(board->Board(), advisor ? advisor->Current() : nullptr, teaching);
}

void GamePlayPanel::PlaceHelpPointer() {
    // The hint's arrow and the notice say more than the help does; the player may turn it off.
    const bool wanted =
        isHelp && !hintShown_ && !DeadEndShowing() && PrefManager::Get(keys::ShowHelp);
    const help::Target target = wanted ? HelpTarget() : help::Target{};
    const LevelManager* board = LevelManager::Instance();

    if (eng::ui::Image* glow = hintGlow.Get()) {
        if (target.kind == help::Target::Kind::HintBooster) {
            helpGlowTime_ += eng::Time::DeltaTime();
            // Breathes between 0.1 and 0.9. The clock returns to 0 when the glow goes out, so the
            // next one starts from the middle at 0.5.
            glow->SetAlpha(0.5f + 0.4f * std::sin(helpGlowTime_ * 3.2f));
        } else if (glow->GetColor().a != 0) {
            glow->SetAlpha(0);
            helpGlowTime_ = 0;
        }
    }
    eng::GameObject* pointer = helpPointer.Get();
    if (!pointer) return;
    if (target.kind != help::Target::Kind::Holder || !board) {
        if (pointer->ActiveSelf()) pointer->SetActive(false);
        return;
    }
    // Just over the rim. A lifted ball hovers there, but then the pointer has moved on to
    // the holder the ball should go to.
    const Holder& holder = *board->Holders()[std::size_t(target.holder)];
    const eng::Vec2 rim = holder.GetBallPosition(holder.MaxBalls());
    pointer->transform().SetPosition({rim.x, rim.y + 0.5f * holder.BallRadius(), 0});
    if (!pointer->ActiveSelf()) pointer->SetActive(true);
}

void GamePlayPanel::OnClickUndo() {
    SharedUIManager::OnClickSound();
    // With no charge left the click only opens the offer, and no move is taken back: once the
    // charges are delivered the player clicks again. Starting from 2, the third undo is the one
    // that asks.
    if (ResourceManager::Undo() <= 0) {
        BuyUndo();
        return;
    }
    if (LevelManager* board = LevelManager::Instance()) board->OnClickUndo();
    ResourceManager::SetUndo(ResourceManager::Undo() - 1);
    UpdateUndoText();
}

void GamePlayPanel::OnClickRedo() {
    SharedUIManager::OnClickSound();
    // Nothing here returns the charge the undo took, so undo, redo and undo again costs two
    // charges.
    if (LevelManager* board = LevelManager::Instance()) board->OnClickRedo();
}

void GamePlayPanel::OnClickRestart() {
    SharedUIManager::OnClickSound();
    BuyReset();
}

void GamePlayPanel::OnClickAddHolder() {
    SharedUIManager::OnClickSound();
    BuyHolder();
}

void GamePlayPanel::OnClickHint() {
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    // While an arrow shows, further clicks do nothing, so the same hint is not sold twice.
    if (!board || board->CurrentState() != LevelManager::State::Playing || hintShown_) return;
    const BoardAdvisor* advisor = BoardAdvisor::Instance();
    const solver::Advice* advice = advisor ? advisor->Current() : nullptr;
    if (advice && advice->verdict == solver::Verdict::Unsolvable) {
        // No move leads to a win: saying so costs nothing.
        ShowNotice(kDeadEndText);
        return;
    }
    // The free hint takes the same path as a bought one, with a cost of 0. If the advisor has
    // still given up on these balls, FollowAdvice shows the no-hint line again and the next hint
    // stays free.
    if (hintOwed_) {
        hintOwed_ = false;
        HideNotice();
        hintWanted_ = true;
        hintPaidCoins_ = 0;
        return;
    }
    BuyHint();
}

void GamePlayPanel::OnClickSkip() {
    const LevelManager* board = LevelManager::Instance();
    Game::UIManager* screen = Game::UIManager::Instance();
    // Both are checked before the skip is recorded, so a level is not marked as skipped when there
    // is no screen to move on with.
    if (!board || !screen) return;
    ResourceManager::RecordSkip(board->LevelNo());
    screen->LoadNextLevel();
}

void GamePlayPanel::OnClickMenu() {
    // Opens the pause panel instead of leaving the level; a click while it already shows is
    // ignored.
    if (::PausePanel* pause = SharedPanels::PausePanel(); pause && !pause->Showing())
        pause->Show(true);
}

void GamePlayPanel::BuyUndo() {
    // The offer outlives the scene; the label is refreshed only while this panel is there.
    eng::Handle<GamePlayPanel> self(this);
    OutOfHeartPanel::Data offer = UndoOffer();
    // The charges travel with the offer itself, not in the action, so they do not depend on this
    // panel still being there when the player pays.
    offer.delivery = Economy::Delivery::UndoCharges(kFreeUndos);
    ShowOffer(std::move(offer), [self] {
        if (self) self->UpdateUndoText();
    });
}

void GamePlayPanel::BuyReset() {
    const LevelManager* board = LevelManager::Instance();
    const bool free = board && board->Free();
    if (!free && ResourceManager::Heart() < 1) {
        // A restart needs a heart: selling one without it would take the price for nothing.
        // The heart offer comes first; the level stays as it is.
        if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->BuyHeart();
        return;
    }
    // ResetLevel is static, so the action holds no pointer to this panel and looks the board up
    // when it runs.
    ShowOffer(ResetOffer(free), &GamePlayPanel::ResetLevel);
}

void GamePlayPanel::BuyHolder() {
    eng::Handle<GamePlayPanel> self(this);
    ShowOffer(HolderOffer(), [self] {
        // The board is looked up when the offer is paid, not when it is opened, so the tube goes
        // to the board present at that moment.
        if (LevelManager* board = LevelManager::Instance()) board->AddEmptyHolder();
        if (self) self->HelpAnimation(false);
    });
}

void GamePlayPanel::BuyHint() {
    eng::Handle<GamePlayPanel> self(this);
    ShowOffer(HintOffer(), [self] {
        if (!self) return;
        self->hintWanted_ = true;
        const OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
        // Read here because only a finished purchase tells how it was paid: coins leave their
        // amount, a video leaves 0. FollowAdvice uses it to choose between paying back and owing a
        // hint.
        self->hintPaidCoins_ = offer ? offer->paidCoins : 0;
    });
}

void GamePlayPanel::ResetLevel() {
    // A free board is dealt again from its own data, with level number 0 and its day and code
    // carried over, and no heart is asked for. Without the code the reloaded board would lose its
    // TUBES badge.
    if (const LevelManager* board = LevelManager::Instance(); board && board->Free()) {
        ::LoadGameData again{board->GameMode(), board->Level(), 0, board->Daily()};
        again.BoardCode = board->BoardCode();
        Korvane::GameManager::LoadDaily(std::move(again), false, 1);
        return;
    }
    if (ResourceManager::Heart() < 1) {
        // Only when the last heart went while the offer was open (RESET asks for a heart
        // before it sells the reset).
        if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->BuyHeart();
        Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
        return;
    }
    const LevelManager* board = LevelManager::Instance();
    if (!board) return;
    // This method checks for a heart but takes none itself.
    Korvane::GameManager::LoadGame({board->GameMode(), board->Level(), board->LevelNo()}, false, 1);
}
