/*
 * Shows the outcome of a daily board: stars, streak, best and reward are filled in once on waking,
 * from the board's solve record. Whether that solve counted decides between two layouts, with the
 * reward band or with the note moved into its room. The share and menu buttons act only in the
 * Show state.
 */
#include "game/panels/DailyCompletePanel.h"

#include "engine/ui/RectTransform.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/WinShare.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/ShareLine.h"
#include "game/ui/SharedUIManager.h"

std::string DailyCompletePanel::StreakLine(int streak) {
    return std::to_string(streak) + " DAY STREAK";
}

void DailyCompletePanel::Awake() {
    const LevelManager* board = LevelManager::Instance();
    LevelCompletePanel::LightStars(stars, board ? board->Stars() : 0);
    if (WinShow* show = winShow.Get()) show->Play(board ? board->Stars() : 0, 0, 0, 0);
    // Without a board or a solve record a default Solve stands in, so the lines below need no
    // checks of their own.
    const daily::Solve solve = board && board->DailySolve() ? *board->DailySolve() : daily::Solve{};
    // A win that counted nothing shows the streak as it stands.
    const daily::Streak streak = solve.counted ? solve.after : ResourceManager::DailyStreak();
    if (streakText) streakText->SetText(StreakLine(streak.current));
    if (bestText) bestText->SetText("BEST " + std::to_string(streak.best));
    if (rewardText) rewardText->SetText("+" + std::to_string(solve.reward));
    if (rewardBand) rewardBand->SetActive(solve.counted);
    if (noteText) noteText->SetText(solve.counted ? kComeBack : kSolvedBefore);
    // Without the band the note moves up to the middle of the room the two took, so no
    // hole is left between BEST and the note.
    eng::GameObject* noteBox = gameObject()->Find("Note");
    if (!solve.counted && noteBox && rewardBand) {
        auto* note = noteBox->GetComponent<eng::ui::RectTransform>();
        auto* band = rewardBand->GetComponent<eng::ui::RectTransform>();
        // Takes the midpoint: a band at -100 and a note at -200 put the note at -150. It starts
        // from the note's present place, so a second run would move it again, to -125.
        if (note && band)
            note->SetAnchoredPosition((note->AnchoredPosition() + band->AnchoredPosition()) * 0.5f);
    }
}

void DailyCompletePanel::OnClickShare() {
    if (CurrentShowState() != ShowState::Show) return;
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    // The checks run left to right, so the daily is read only when there is one. If nothing was
    // shared, the note keeps the text set in Awake.
    const bool shared =
        board && board->Daily() && WinShare::Share(share::DailyName(*board->Daily()));
    if (noteText && shared) noteText->SetText(kShared);
}

void DailyCompletePanel::OnClickMenu() {
    if (CurrentShowState() != ShowState::Show) return;
    SharedUIManager::OnClickSound();
    Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
}
