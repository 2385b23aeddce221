/*
 * Carries one request to see a solution from the button press to the last move, as a stage machine
 * that Update advances by polling. The show buttons check the board's state and call Request,
 * which starts the WayShow's search. When a way is found, Update calls Begin at once if the price
 * is zero, or else opens the offer, whose callback calls Begin. The WayShow makes the moves, while
 * this code keeps the caption, the controls and the hidden objects in step with it. End puts the
 * screen back.
 */
#include "game/panels/WayShowPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/board/LevelManager.h"
#include "game/board/WayShow.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/Economy.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/ShowHidable.h"

OutOfHeartPanel::Data WayShowPanel::Offer() {
    // Asks for the unpaid price outright: Update opens the offer only when ShowPrice is not zero,
    // so the board is not yet paid for.
    return OutOfHeartPanel::Data::Make("SHOW THE WAY",
                                       "Watch a video or pay coins to see every move to the win",
                                       OutOfHeartPanel::kIconHint, Economy::ShowPrice(false));
}

std::string WayShowPanel::Caption(int played, int total, int takeBacks, bool paused) {
    // The move just played, or the first one before it plays.
    const int k = std::max(played, 1);
    // Take-backs are counted in both played and total, so both are reduced by them for the move
    // count. With takeBacks 2 and total 14, played 0 and 1 both read TAKE BACK 1 OF 2, played 3
    // reads MOVE 1 OF 12 and played 14 reads MOVE 12 OF 12.
    const std::string line =
        k <= takeBacks ? "TAKE BACK " + std::to_string(k) + " OF " + std::to_string(takeBacks)
                       : "MOVE " + std::to_string(std::min(k, total) - takeBacks) + " OF " +
                             std::to_string(total - takeBacks);
    return paused ? "PAUSED: " + line : line;
}

void WayShowPanel::Awake() {
    instance_ = this;
}

WayShow* WayShowPanel::Show() const {
    return WayShow::Instance();
}

bool WayShowPanel::Busy() const {
    return stage_ != Stage::None;
}

bool WayShowPanel::Playing() const {
    return stage_ == Stage::Playing;
}

void WayShowPanel::OnClickShowFromHere() {
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    if (!board || board->CurrentState() != LevelManager::State::Playing) return;
    Request(board->Board(), nullptr);
}

void WayShowPanel::OnClickShowFromStart(eng::GameObject* cover) {
    // A win panel answers only once it is fully open.
    if (const ShowHidable* panel = cover ? cover->GetComponent<ShowHidable>() : nullptr;
        panel && panel->CurrentShowState() != ShowState::Show)
        return;
    // Comes after the check above, so a tap on a panel that is still opening makes no sound.
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    if (!board || board->CurrentState() != LevelManager::State::Over) return;
    Request(board->StartBoard(), cover);
}

void WayShowPanel::OnClickShowFromStartInPlay() {
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    if (!board || board->CurrentState() != LevelManager::State::Playing) return;
    Request(board->StartBoard(), nullptr);
}

void WayShowPanel::Request(const ::Board& from, eng::GameObject* cover) {
    WayShow* show = Show();
    // A press during a search, an offer or a playing way is dropped before cover_ is touched,
    // since StandAside still needs the cover of the way in progress to bring it back.
    if (!show || stage_ != Stage::None) return;
    cover_ = cover;
    stage_ = Stage::Searching;
    // Cancels the countdown of an earlier failure message, which would otherwise blank the
    // searching text when it ran out.
    failedFor_ = 0;
    SetLine(kSearchingText);
    show->Search(from);
}

void WayShowPanel::Begin() {
    WayShow* show = Show();
    if (!show || !show->Play()) {
        stage_ = Stage::None;
        SetLine("");
        return;
    }
    stage_ = Stage::Playing;
    // Comes only after Play has succeeded, so a refused start has hidden nothing that needs
    // restoring.
    StandAside(true);
}

void WayShowPanel::End() {
    stage_ = Stage::None;
    StandAside(false);
    SetLine("");
}

void WayShowPanel::StandAside(bool standAside) {
    // Each comes back as it was (SKIP is not there on a free board).
    if (standAside) asideWasActive_.assign(aside.size(), false);
    for (std::size_t i = 0; i < aside.size(); ++i) {
        eng::GameObject* go = aside[i].Get();
        if (!go) continue;
        if (standAside) {
            asideWasActive_[i] = go->ActiveSelf();
            go->SetActive(false);
        } else if (i < asideWasActive_.size()) {
            // An entry added to the list since the hiding has no recorded state and is left as it
            // is.
            go->SetActive(asideWasActive_[i]);
        }
    }
    if (eng::GameObject* cover = cover_.Get()) cover->SetActive(!standAside);
    if (!standAside) cover_ = nullptr;
    if (controls) controls->SetActive(standAside);
}

void WayShowPanel::SetLine(const std::string& text) {
    if (caption) caption->SetText(text);
    // An empty text hides the whole band, which is how the other methods clear the line.
    if (line) line->SetActive(!text.empty());
}

void WayShowPanel::OnClickPause() {
    SharedUIManager::OnClickSound();
    if (WayShow* show = Show(); show && stage_ == Stage::Playing) show->SetPaused(!show->Paused());
}

void WayShowPanel::OnClickStep() {
    SharedUIManager::OnClickSound();
    if (WayShow* show = Show(); show && stage_ == Stage::Playing) show->Step();
}

void WayShowPanel::OnClickDone() {
    SharedUIManager::OnClickSound();
    // Only stops the show. Update restores the screen through End once it sees that the phase is
    // no longer Playing.
    if (WayShow* show = Show(); show && stage_ == Stage::Playing) show->Stop();
}

void WayShowPanel::Update() {
    // Counted ahead of the switch because the failure message stands in stage None, where the
    // switch returns straight away.
    if (failedFor_ > 0) {
        failedFor_ -= eng::Time::DeltaTime();
        if (failedFor_ <= 0) SetLine("");
    }
    WayShow* show = Show();
    if (!show) return;
    switch (stage_) {
        case Stage::None:
            return;
        case Stage::Searching: {
            // This phase means the search has finished, with or without a way; the result's
            // found() tells which.
            if (show->CurrentPhase() != WayShow::Phase::Found) return;
            if (!show->Result()->found()) {
                // Nothing was charged: the price is only asked once a way is there.
                show->Forget();
                stage_ = Stage::None;
                SetLine(kFailedText);
                failedFor_ = kFailedSeconds;
                return;
            }
            SetLine("");
            if (Economy::ShowPrice(show->paidOnThisBoard) == 0) {
                Begin();
                return;
            }
            OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
            if (!offer) {
                show->Forget();
                stage_ = Stage::None;
                return;
            }
            // Set before SHOW, so that the stage chosen by Begin in the callback is the last one
            // written, however soon the callback runs.
            stage_ = Stage::Offered;
            // The callback holds a handle rather than this, so a payment arriving after the panel
            // is gone does nothing here.
            eng::Handle<WayShowPanel> self(this);
            offer->SHOW(Offer(), [self] {
                WayShowPanel* panel = self.Get();
                if (!panel) return;
                if (WayShow* paid = panel->Show()) paid->paidOnThisBoard = true;
                panel->Begin();
            });
            return;
        }
        case Stage::Offered: {
            // Closed without paying (or the coins fell short and the coin offer took its
            // place and closed): nothing is shown and nothing was taken.
            const OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
            // A payment leaves this stage through Begin in the callback, so an inactive offer seen
            // here was not paid.
            if (!offer || !offer->gameObject()->ActiveSelf()) {
                show->Forget();
                stage_ = Stage::None;
            }
            return;
        }
        case Stage::Playing:
            if (show->CurrentPhase() != WayShow::Phase::Playing) {
                End();
                return;
            }
            SetLine(
                Caption(show->Played(), show->Total(), show->Result()->takeBacks, show->Paused()));
            if (pauseLabel) pauseLabel->SetText(show->Paused() ? "PLAY" : "PAUSE");
            return;
    }
}
