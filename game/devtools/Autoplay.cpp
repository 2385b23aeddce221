/*
 * Plays the game by itself by looking at the scene before each frame and feeding at most one
 * pointer edge. BeforeFrame releases a held tap first, then goes through what may be on screen
 * from the top down: loading cover or video, offer and question panels, the board, the menu. The
 * first that applies takes the frame. On a new board HandleBoard solves it once and then taps out
 * the plan, two taps per move, until the level-completed event lets it report the win and
 * continue. A failure or the last win makes Finished true, and from then on no new tap is made.
 */
#include "game/devtools/Autoplay.h"

#include <cstdio>
#include <ostream>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/frame/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/flow/UIManager.h"
#include "game/menus/UIManager.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TutorialPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"

namespace {

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Easy:
            return "Easy";
        case GameMode::Normal:
            return "Normal";
        case GameMode::Hard:
            return "Hard";
        case GameMode::Expert:
            return "Expert";
    }
    return "?";
}

bool Active(const eng::Component* c) {
    return c && c->gameObject()->ActiveInHierarchy();
}

template <class T>
bool Active(const eng::Handle<T>& h) {
    return h && h->gameObject()->ActiveInHierarchy();
}

/// Where a player taps a holder: the middle of its tube.
eng::Vec2 HolderPoint(const Holder& h) {
    const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(
        h.transform().TransformPoint({0, 2 * h.BallRadius() * float(h.MaxBalls()) / 2, 0}));
    return {s.x, s.y};
}

bool CoverShowing() {
    const ::LoadingPanel* cover = SharedPanels::LoadingPanel();
    return cover && cover->Showing();
}

bool VideoShowing() {
    const eng::GameObject* overlay = eng::App::Current().GetWorld().Find("VideoOverlay");
    return overlay && overlay->ActiveInHierarchy();
}

}  // namespace

Autoplay::Autoplay(int levels, std::ostream& out, bool daily)
    : levels_(levels), out_(out), daily_(daily) {
    completedToken_ = LevelManager::LevelCompleted().Subscribe([this] { OnLevelCompleted(); });
}

// The subscribed callback holds a pointer to this object, so it must be removed before the object
// goes.
Autoplay::~Autoplay() {
    LevelManager::LevelCompleted().Unsubscribe(completedToken_);
}

void Autoplay::OnLevelCompleted() {
    levelWon_ = true;
    sinceProgress_ = 0;
}

// Only presses; the held point makes the next BeforeFrame release at the same place, which
// completes the tap.
void Autoplay::Tap(eng::Vec2 screen) {
    eng::Input::FeedPointerDown(screen);
    held_ = screen;
}

bool Autoplay::TapButton(eng::ui::Button* button) {
    if (!button || !button->gameObject()->ActiveInHierarchy()) return false;
    // Layout rows place their children while the UI is walked; one walk settles them.
    eng::ui::EventSystem::Raycast({0, 0});
    const eng::Vec2 at =
        button->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    // The raycast must hit this very button, so one under another panel is not tapped. The caller
    // gets false and can try again on a later frame.
    if (eng::ui::EventSystem::Raycast(at).button != button) return false;
    Tap(at);
    return true;
}

void Autoplay::Fail(const std::string& why) {
    out_ << "autoplay: stopped: " << why << "\n";
    failed_ = true;
}

void Autoplay::PrintStart() {
    out_ << "autoplay: start: completed " << ResourceManager::GetCompletedLevel() << " coins "
         << ResourceManager::Coins() << " hearts " << ResourceManager::Heart() << "\n"
         << std::flush;
    startPrinted_ = true;
}

void Autoplay::BeforeFrame() {
    // Comes before the Finished check, so a tap still down when the run ends is released as well.
    // These frames do not count towards the stuck limit.
    if (held_) {
        eng::Input::FeedPointerUp(*held_);
        held_.reset();
        return;
    }
    if (Finished()) return;
    // Counted ahead of all the waits below, so a cover, video or panel that never goes away also
    // ends the run, after 10800 counted frames in a row.
    if (++sinceProgress_ > kStuckFrames) {
        Fail("no progress for " + std::to_string(kStuckFrames) + " frames");
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The run's managers come up with the first scene; until then there is nothing to read.
    if (!SharedUIManager::Instance() || !ResourceManager::Instance()) return;
    if (!startPrinted_) PrintStart();
    if (CoverShowing() || VideoShowing()) return;
    // Panels come before the board and the menu because they lie over them; a handler returning
    // true has claimed the frame even if it made no tap.
    if (HandleOfferPanel() || HandleTutorial()) return;
    // The one-off questions: the bot agrees to the data question and puts the rating off.
    if (AnswerPanel(SharedPanels::ConsentPanel(), "Buttons/YesButton") ||
        AnswerPanel(SharedPanels::RatingPopUp(), "Buttons/LaterButton"))
        return;
    if (LevelManager* board = LevelManager::Instance()) {
        HandleBoard(*board);
        return;
    }
    HandleMenu();
}

// Prefers the claim button, then coins, then a video. Returns true as long as the panel is open,
// so nothing behind it is tapped while the bot waits for a video to load.
bool Autoplay::HandleOfferPanel() {
    OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
    if (!Active(offer)) return false;
    if (Active(offer->claimButton)) {
        TapButton(offer->claimButton.Get());
        return true;
    }
    const int price = offer->data ? offer->data->Coins : 0;
    // Exactly the price is enough: with a price of 100, 100 coins pay and 99 fall through to the
    // video.
    if (Active(offer->coinButton) && ResourceManager::Coins() >= price) {
        TapButton(offer->coinButton.Get());
        return true;
    }
    if (Active(offer->vidoButton)) {
        // A video loads in about a second; asking before that only brings the no-video note.
        const AdsManager* ads = AdsManager::Instance();
        if (ads && ads->HasRewardedVideo()) TapButton(offer->vidoButton.Get());
        return true;
    }
    return true;
}

bool Autoplay::HandleTutorial() {
    return AnswerPanel(SharedPanels::TutorialPanel(), "GotItButton");
}

bool Autoplay::AnswerPanel(const ShowHidable* panel, const char* button) {
    if (!Active(panel)) return false;
    // While the panel is still opening or closing no tap is made, but the frame is still claimed.
    if (panel->CurrentShowState() == ShowState::Show) {
        eng::GameObject* go = panel->gameObject()->Find(button);
        TapButton(go ? go->GetComponent<eng::ui::Button>() : nullptr);
    }
    return true;
}

bool Autoplay::HandleBoard(LevelManager& board) {
    // A different LevelManager means a new level: the state kept for the last one is reset and the
    // new board is solved from its present position.
    if (board_.Get() != &board) {
        board_ = &board;
        levelWon_ = levelReported_ = false;
        nextTap_ = 0;
        plan_ = solver::Solve(board.Board(), {.weight = kSolverWeight});
        // Reset after the solve, so each level starts with the full stuck allowance.
        sinceProgress_ = 0;
        if (!plan_.solvable()) {
            Fail("level " + std::to_string(board.LevelNo()) + " has no solution");
            return true;
        }
        // The holders take their places on their first frame.
        waitFrames_ = 1;
        return true;
    }
    if (board.CurrentState() == LevelManager::State::Playing) {
        // Checked only while the board is still in play. With 3 moves, taps 0 to 5 are made; if
        // the state is still Playing when the index is 6, the plan did not sort the board.
        if (nextTap_ >= 2 * plan_.moves.size()) {
            Fail("level " + std::to_string(board.LevelNo()) + " not sorted after its moves");
            return true;
        }
        const solver::Move m = plan_.moves[nextTap_ / 2];
        // Even taps pick the source holder and odd taps the target: tap 4 is the source of move 2,
        // tap 5 its target.
        const int index = nextTap_ % 2 == 0 ? m.from : m.to;
        Tap(HolderPoint(*board.Holders().at(std::size_t(index))));
        ++nextTap_;
        sinceProgress_ = 0;
        return true;
    }
    // Out of play but not yet won: the bot waits for the completed event, and the stuck limit
    // bounds the wait.
    if (!levelWon_) return true;
    auto* ui = Game::UIManager::Instance();
    // The level-complete panel, or the daily puzzle's own.
    const ShowHidable* panel = ui ? ui->_levelCompletePanel.Get() : nullptr;
    if (!panel || panel->CurrentShowState() != ShowState::Show) return true;
    // Continue may need several tries while the panel stays open, so this flag keeps one win from
    // being counted and printed twice.
    if (!levelReported_) {
        ++won_;
        levelReported_ = true;
        char line[160];
        if (!board.BoardCode().empty())
            std::snprintf(line, sizeof line, "board %-32.32s  moves %3zu  coins %6d  hearts %d",
                          board.BoardCode().c_str(), plan_.moves.size(), ResourceManager::Coins(),
                          ResourceManager::Heart());
        else if (board.Daily())
            std::snprintf(line, sizeof line, "daily %5d  %-6s  moves %3zu  coins %6d  hearts %d",
                          *board.Daily(), "", plan_.moves.size(), ResourceManager::Coins(),
                          ResourceManager::Heart());
        else
            std::snprintf(line, sizeof line, "level %4d  %-6s  moves %3zu  coins %6d  hearts %d",
                          board.LevelNo(), ModeName(board.GameMode()), plan_.moves.size(),
                          ResourceManager::Coins(), ResourceManager::Heart());
        out_ << line << "\n" << std::flush;  // a watcher sees each level as it is won
        // After the last wanted win the bot stays on the panel instead of continuing to another
        // level.
        if (Finished()) return true;
    }
    eng::GameObject* next = panel->gameObject()->Find("ContinueButton");
    TapButton(next ? next->GetComponent<eng::ui::Button>() : nullptr);
    return true;
}

bool Autoplay::HandleMenu() {
    if (!MainMenu::UIManager::Instance()) return false;
    eng::GameObject* menu = eng::App::Current().GetWorld().Find("MenuPanel");
    eng::GameObject* play = menu ? menu->Find(daily_ ? "DailyButton" : "PlayButton") : nullptr;
    // A button not found is passed on as null, which TapButton turns down, so the search is simply
    // repeated on the next free frame.
    TapButton(play ? play->GetComponent<eng::ui::Button>() : nullptr);
    return true;
}

void Autoplay::PrintSummary(double seconds, long long frames) const {
    char line[256];
    // A run of zero seconds prints a rate of 0 instead of dividing by zero; 600 frames in 10 s
    // print 60.
    std::snprintf(line, sizeof line,
                  "autoplay: %d of %d levels won in %.2f s, %lld frames (%.0f frames/s); "
                  "completed %d coins %d hearts %d",
                  won_, levels_, seconds, frames, seconds > 0 ? double(frames) / seconds : 0.0,
                  ResourceManager::GetCompletedLevel(), ResourceManager::Coins(),
                  ResourceManager::Heart());
    out_ << line << "\n";
    // A bot run on a folder that cannot be written says so: its numbers are this run's only.
    auto& store = eng::App::Current().Store();
    if (store.Problem() != eng::SaveProblem::None)
        out_ << "autoplay: progress not saved: " << eng::Describe(store.Problem())
             << (store.OnCopy() ? " (played on a copy)" : "") << "\n";
}
