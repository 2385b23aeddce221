#include "game/board/BoardAdvisor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/LevelManager.h"
#include "game/rules/Board.h"

void BoardAdvisor::Awake() {
    instance_ = this;
}

void BoardAdvisor::OnDestroy() {
    // The worker is joined when the task goes; asking first makes that quick.
    task_.RequestStop();
}

const solver::Advice* BoardAdvisor::Current() const {
    if (!board_ || !advice_ || board_->CurrentState() != LevelManager::State::Playing)
        return nullptr;
    return adviceFor_.SameAs(board_->Board()) ? &*advice_ : nullptr;
}

void BoardAdvisor::Search(const ::Board& board) {
    searching_ = BoardBalls(board);
    searchingDealt_ = !dealtDone_;
    const std::size_t budget = budget_;
    task_ = eng::BackgroundTask<solver::Advice>([board = ::Board(board.Columns(), board.Capacity()),
                                                 budget, work = work_](std::stop_token stop) {
        return work ? work(board, budget, stop) : solver::Advise(board, budget, stop);
    });
}

void BoardAdvisor::Update() {
    board_ = gameObject()->GetComponent<LevelManager>();
    if (!board_) return;
    const bool playing = board_->CurrentState() == LevelManager::State::Playing;
    const ::Board& now = board_->Board();

    if (task_.Started()) {
        std::optional<solver::Advice> done;
        try {
            done = task_.Take();
        } catch (const std::exception& e) {
            // A board the solver cannot hold (more colours than it codes): no advice for it.
            eng::Log::Warning("No advice for this board: ", e.what());
            done = solver::Advice{};
        }
        if (done) {
            if (searchingDealt_) {
                dealtDone_ = true;
                if (done->verdict == solver::Verdict::Solvable) dealtShortest_ = done->movesLeft;
            }
            advice_ = *done;
            adviceFor_ = std::move(searching_);
            searching_ = {};
        } else {
            // Still running. A search of balls that have moved on is of no use any more,
            // except the one of the level as dealt, which grades the win.
            if ((!playing || !searching_.SameAs(now)) && !searchingDealt_) task_.RequestStop();
            return;
        }
    }
    if (playing && (!advice_ || !adviceFor_.SameAs(now))) Search(now);
}
