/*
 * Deals the day's puzzle on a background task and starts it on a tap. Deal clears the last result
 * and starts the search, Update polls for its end, and a tap sets wanted_; whichever of tap and
 * proof comes second leads to Launch. Update and OnClick both compare the date with day_ and deal
 * again when it has changed.
 */
#include "game/menus/DailyButton.h"

#include <utility>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"

namespace MainMenu {

int DailyButton::Today() {
    const eng::LocalDateTime now = eng::LocalTime::From(eng::WallClock::Now());
    return daily::DayNumber({now.year, now.month, now.day});
}

std::string DailyButton::StreakLine(int today) {
    const daily::Streak streak = ResourceManager::DailyStreak();
    const int shown = daily::ShownStreak(streak, today);
    if (daily::SolvedOn(streak, today)) return "SOLVED - STREAK " + std::to_string(shown);
    if (shown > 0) return "STREAK " + std::to_string(shown) + " - KEEP IT UP";
    return "NEW PUZZLE TODAY";
}

void DailyButton::Start() {
    Deal(Today());
}

// Leaves wanted_ alone, so a tap still waiting when the date changes carries over and starts the
// new day's puzzle.
void DailyButton::Deal(int day) {
    day_ = day;
    puzzle_.reset();
    failed_ = false;
    dealt_ = true;
    // Replacing a search still running asks it to stop and waits for it (quick: the solver
    // looks at its stop token every thousand boards).
    search_ = eng::BackgroundTask<std::optional<daily::Puzzle>>(
        [day](std::stop_token stop) { return daily::Make(day, stop); });
    ShowLine();
}

void DailyButton::Update() {
    sinceDateCheck_ += eng::Time::UnscaledDeltaTime();
    if (sinceDateCheck_ >= kDateCheckSeconds) {
        sinceDateCheck_ = 0;
        if (const int today = Today(); today != day_) Deal(today);
    }
    // The outer optional is empty until the search has ended; an empty inner one means it ended
    // without a puzzle.
    if (std::optional<std::optional<daily::Puzzle>> done = search_.Take()) {
        if (*done) {
            puzzle_ = std::move(**done);
        } else {
            failed_ = true;
            eng::Log::Error("no daily puzzle could be proven for day ", day_);
        }
        ShowLine();
    }
    if (wanted_ && puzzle_) Launch();
}

void DailyButton::OnClick() {
    SharedUIManager::OnClickSound();
    // A menu left open over midnight: the tap is for the new day's puzzle.
    if (const int today = Today(); today != day_ || (failed_ && !search_.Running())) Deal(today);
    wanted_ = true;
    if (puzzle_) Launch();
    ShowLine();
}

void DailyButton::Launch() {
    wanted_ = false;
    ::LoadGameData start;
    start.Level = puzzle_->level;
    // Mode and level number keep the record's defaults, Easy and 0; the day set here marks the
    // start as a daily one.
    start.Daily = puzzle_->day;
    Korvane::GameManager::LoadDaily(std::move(start), true, Korvane::GameManager::kLevelCoverSpeed);
}

void DailyButton::ShowLine() {
    // Failure outranks a waiting tap, and both replace the streak line.
    std::string line = StreakLine(day_);
    if (failed_)
        line = "NO PUZZLE TODAY";
    else if (wanted_ && !puzzle_)
        line = "DEALING...";
    if (streakText && streakText->GetText() != line) streakText->SetText(line);
}

}  // namespace MainMenu
