#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "game/rules/Board.h"
#include "game/rules/Level.h"
#include "game/rules/Solver.h"

class LevelManager;

/// Looks at the board of the game scene in the background: after every change of its balls it
/// searches, off the main thread and within a state budget, for a shortest way to sort it. The
/// hint and the dead-end notice read the answer; the frame never waits for it. The first
/// search is of the level as dealt, and it runs to its end even when the player moves on, so
/// the win can be graded against the level's shortest solution. Sits next to the LevelManager.
class BoardAdvisor : public eng::Component {
public:
    /// The advisor of the current game scene, or nullptr.
    static BoardAdvisor* Instance() { return instance_.Get(); }

    /// The advice for the balls as they stand now, once its search has ended; nullptr while
    /// it runs (or before it starts, or once the level is over).
    const solver::Advice* Current() const;
    /// Moves of a shortest solution of the level as dealt; -1 until known, or when its
    /// search gave up.
    int DealtShortest() const { return dealtShortest_; }
    /// A search is under way.
    bool Searching() const { return task_.Running(); }

    /// Distinct boards one search may store (`solver::kAdviceStateBudget`).
    void SetStateBudget(std::size_t budget) { budget_ = budget; }

    /// What a search runs, on its own thread: `solver::Advise` unless replaced (a test holds
    /// a search back with it to see what the game does meanwhile). Taken by the next search.
    using SearchWork =
        std::function<solver::Advice(const ::Board&, std::size_t budget, std::stop_token)>;
    void SetSearchWork(SearchWork work) { work_ = std::move(work); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Search(const ::Board& board);

    static inline eng::Handle<BoardAdvisor> instance_;

    std::size_t budget_ = solver::kAdviceStateBudget;
    SearchWork work_;
    eng::BackgroundTask<solver::Advice> task_;
    BoardBalls searching_;  // the balls the running search looks at
    bool searchingDealt_ = false;
    bool dealtDone_ = false;
    int dealtShortest_ = -1;
    std::optional<solver::Advice> advice_;
    mutable BoardBalls adviceFor_;
    const LevelManager* board_ = nullptr;
};
