/*
 * Searches for a solution on a background task, then replays it with the real balls of the scene's
 * holders. The phase runs Idle, Searching, Found, Playing and back to Idle: Search starts the
 * task, Update collects its answer, Play saves the holders and arranges the searched board, and
 * Restore undoes that. Update and Step both advance the show through Next, sharing the move index
 * and the timer.
 */
#include "game/board/WayShow.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/board/Holder.h"
#include "game/board/LevelManager.h"

void WayShow::Awake() {
    instance_ = this;
}

void WayShow::OnDestroy() {
    task_.RequestStop();
}

LevelManager* WayShow::Board() const {
    return gameObject()->GetComponent<LevelManager>();
}

void WayShow::Search(const ::Board& from) {
    // The show must end first, while the saved seats are still there to put the holders back.
    if (phase_ == Phase::Playing) Stop();
    task_.RequestStop();
    way_.reset();
    from_ = from;
    if (const LevelManager* board = Board()) seen_ = BoardBalls(board->Board());
    phase_ = Phase::Searching;
    // The task gets its own copies of the board and the budget, so the search does not read this
    // component from another thread.
    task_ = eng::BackgroundTask<solver::Way>([from, budget = stateBudget](std::stop_token stop) {
        return solver::FindWay(from, stop, budget);
    });
}

// Also cancels a search still running. A show being played is left alone, because its holders have
// yet to be put back.
void WayShow::Forget() {
    if (phase_ == Phase::Playing) return;
    task_.RequestStop();
    task_ = {};
    way_.reset();
    phase_ = Phase::Idle;
}

bool WayShow::Play() {
    LevelManager* board = Board();
    if (phase_ != Phase::Found || !way_ || !way_->found() || !board ||
        !seen_.SameAs(board->Board()))
        return false;
    // The seats are saved before Arrange moves any ball; a lift index of -1 means no holder had a
    // ball raised.
    saved_.clear();
    savedLift_ = -1;
    for (std::size_t i = 0; i < board->Holders().size(); ++i) {
        const Holder& holder = *board->Holders()[i];
        saved_.push_back(holder.Balls());
        if (holder.IsPending()) savedLift_ = int(i);
    }
    board->SetShowing(true);
    Arrange(from_);
    phase_ = Phase::Playing;
    paused_ = false;
    next_ = 0;
    timer_ = kSecondsPerMove / 2;  // the first move comes a little sooner
    return true;
}

void WayShow::Arrange(const ::Board& shown) {
    // Each holder keeps its own balls where they already spell its column; the others take
    // balls of the right colours from what is left (a won board shown from its start).
    LevelManager& board = *Board();
    const auto& holders = board.Holders();
    const auto& columns = shown.Columns();
    std::vector<std::vector<Ball*>> seats(holders.size());
    std::vector<Ball*> spare;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        std::vector<int> ids;
        for (const auto& ball : holders[i]->Balls()) ids.push_back(ball->GroupId());
        const bool keeps = i < columns.size() && ids == columns[i].values;
        for (const auto& ball : holders[i]->Balls())
            (keeps ? seats[i] : spare).push_back(ball.Get());
    }
    // With holders 1 1 and 2 2 and a start of 1 2 and 2 1, all four balls are spare: the first
    // column takes 1 and 2, the second the remaining 2 and 1.
    for (std::size_t i = 0; i < holders.size() && i < columns.size(); ++i) {
        if (!seats[i].empty() || columns[i].values.empty()) continue;
        for (int id : columns[i]) {
            auto it = std::find_if(spare.begin(), spare.end(),
                                   [id](const Ball* b) { return b->GroupId() == id; });
            // Thrown before any Seat call, so the holders have not been changed yet.
            if (it == spare.end())
                throw eng::EngineError("the holders have no ball of colour " + std::to_string(id) +
                                       " for the way shown");
            seats[i].push_back(*it);
            spare.erase(it);
        }
    }
    for (std::size_t i = 0; i < holders.size(); ++i) holders[i]->Seat(seats[i], false);
}

// Needs a move left: callers compare the index with Total() first. Zeroing the timer gives a
// stepped move the full 0.9 s too.
void WayShow::Next() {
    const solver::Move move = way_->steps[std::size_t(next_)];
    ++next_;
    timer_ = 0;
    Board()->GlideBall(move.from, move.to);
}

void WayShow::Step() {
    if (phase_ != Phase::Playing) return;
    paused_ = true;
    if (next_ < Total())
        Next();
    else
        Restore();
}

void WayShow::Stop() {
    if (phase_ == Phase::Playing) Restore();
}

// Clears the way as well, so another show needs a new Search.
void WayShow::Restore() {
    if (LevelManager* board = Board()) {
        const auto& holders = board->Holders();
        for (std::size_t i = 0; i < holders.size() && i < saved_.size(); ++i) {
            std::vector<Ball*> balls;
            for (const auto& ball : saved_[i]) balls.push_back(ball.Get());
            holders[i]->Seat(std::move(balls), int(i) == savedLift_);
        }
        board->SetShowing(false);
    }
    saved_.clear();
    savedLift_ = -1;
    way_.reset();
    phase_ = Phase::Idle;
    paused_ = false;
    next_ = 0;
}

void WayShow::Update() {
    if (phase_ == Phase::Searching && task_.Started()) {
        std::optional<solver::Way> done;
        try {
            done = task_.Take();
        } catch (const std::exception& e) {
            // A board the solver cannot hold: no way for it.
            eng::Log::Warning("No way to show for this board: ", e.what());
            // An empty way still moves the phase on to Found, so a failed search does not stay in
            // Searching.
            done = solver::Way{};
        }
        if (!done) return;
        way_ = std::move(*done);
        phase_ = Phase::Found;
        return;
    }
    // Pausing freezes the timer, and with it the 1.2 s hold after the last move.
    if (phase_ != Phase::Playing || paused_) return;
    timer_ += eng::Time::DeltaTime();
    if (next_ < Total()) {
        if (timer_ >= kSecondsPerMove) Next();
    } else if (timer_ >= kEndHold) {
        Restore();
    }
}
