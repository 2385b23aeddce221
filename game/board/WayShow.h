#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "game/board/Ball.h"
#include "game/rules/Board.h"
#include "game/rules/Way.h"

class LevelManager;

/// Plays a way to the win on the game scene's holders and then puts them back exactly as they
/// were. The search runs in the background (`solver::FindWay`), so frames keep coming; the
/// playing moves a ball at a readable pace, and can be paused, stepped and ended. While it
/// plays, the board takes no taps and its value (balls, undo stack, move count, stars) is
/// never touched: only the holders and their balls move. Sits next to the LevelManager.
class WayShow : public eng::Component {
public:
    /// Seconds from one move to the next while playing.
    static constexpr float kSecondsPerMove = 0.9f;
    /// Seconds the board stands sorted after the last move before it is put back.
    static constexpr float kEndHold = 1.2f;

    enum class Phase { Idle, Searching, Found, Playing };

    /// The show of the current game scene, or nullptr.
    static WayShow* Instance() { return instance_.Get(); }

    /// Starts looking for the way from `from` (a board value; its drops are what a dead end
    /// takes back). Whatever was found or playing before is dropped (a show playing is ended
    /// first, the holders put back).
    void Search(const ::Board& from);
    Phase CurrentPhase() const { return phase_; }
    /// The search's answer in the Found and Playing phases; nullptr otherwise.
    const solver::Way* Result() const { return way_ ? &*way_ : nullptr; }
    /// Plays the way found on the holders, from the board searched. False (and nothing done)
    /// unless a way was found and the board's balls are still those seen when the search
    /// started.
    bool Play();
    /// Drops a way found and not played.
    void Forget();

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    /// Pauses and plays the next move at once; after the last move, ends the show.
    void Step();
    /// Ends the show now: the holders go back as they were.
    void Stop();
    /// Moves played so far, of `Total()`.
    int Played() const { return next_; }
    int Total() const { return way_ ? int(way_->steps.size()) : 0; }

    /// Distinct boards each of the search's solver runs may store (`solver::kAdviceStateBudget`).
    std::size_t stateBudget = solver::kAdviceStateBudget;

    /// A show was paid for on this board (the price rule's memory; one per game scene).
    bool paidOnThisBoard = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    LevelManager* Board() const;
    void Arrange(const ::Board& shown);
    void Next();
    void Restore();

    static inline eng::Handle<WayShow> instance_;

    Phase phase_ = Phase::Idle;
    eng::BackgroundTask<solver::Way> task_;
    std::optional<solver::Way> way_;
    ::Board from_;
    BoardBalls seen_;  // the board value's balls when the search started
    bool paused_ = false;
    int next_ = 0;
    float timer_ = 0;
    // The holders as they were before the show: each holder's balls and the lifted one.
    std::vector<std::vector<eng::Handle<Ball>>> saved_;
    int savedLift_ = -1;
};
