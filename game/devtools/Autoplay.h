#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/LevelManager.h"
#include "game/rules/GameMode.h"
#include "game/rules/MoveRule.h"
#include "game/rules/Solver.h"

class ShowHidable;

namespace eng::ui {
class Button;
}

/// A bot that plays the game as a player would: quick play in the menu, taps on holders at
/// their screen points following the solver's moves, Continue on the level-complete panel,
/// and, when out of hearts, the heart offer paid with coins while it has 100, else with a
/// video watched to the end. It only feeds the pointer; everything else is the real game.
///
/// The program calls BeforeFrame before every frame. A tap is the pointer down before one
/// frame and up before the next, so the bot acts at most every other frame.
class Autoplay {
public:
    /// Plays `levels` levels, writing one line per level and the summary to `out`. With
    /// `daily` it opens DAILY on the menu instead of quick play, and wins today's puzzle.
    Autoplay(int levels, std::ostream& out, bool daily = false);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Looks at the screen and feeds the next pointer edge.
    void BeforeFrame();
    /// Every level is played, or one could not be won.
    bool Finished() const { return won_ >= levels_ || failed_; }
    /// 0 when every level was won.
    int ExitCode() const { return won_ >= levels_ && !failed_ ? 0 : 1; }
    int LevelsWon() const { return won_; }

    /// The closing line: levels won, time, frames and the economy at the end.
    void PrintSummary(double seconds, long long frames) const;

    /// Frames without progress after which the bot gives up on a level.
    static constexpr int kStuckFrames = 60 * 60 * 3;
    /// The search weight for the solver: a fast solution matters more than the shortest.
    static constexpr double kSolverWeight = 3.0;

private:
    void Tap(eng::Vec2 screen);
    /// Taps the middle of `button` when nothing covers it; false when it cannot be tapped.
    bool TapButton(eng::ui::Button* button);
    bool HandleOfferPanel();
    bool HandleTutorial();
    /// While `panel` is open, taps its `button` once it has finished opening; false when
    /// the panel is closed.
    bool AnswerPanel(const ShowHidable* panel, const char* button);
    bool HandleBoard(LevelManager& board);
    bool HandleMenu();
    void Fail(const std::string& why);
    void PrintStart();
    void OnLevelCompleted();

    int levels_;
    std::ostream& out_;
    bool daily_ = false;
    int won_ = 0;
    bool failed_ = false;
    bool startPrinted_ = false;
    std::optional<eng::Vec2> held_;
    int sinceProgress_ = 0;
    int waitFrames_ = 0;

    // The level being played.
    eng::Handle<LevelManager> board_;
    solver::SolveResult plan_;
    std::size_t nextTap_ = 0;  // two taps per move
    bool levelWon_ = false;
    bool levelReported_ = false;
    eng::Event<>::Token completedToken_ = 0;
};
