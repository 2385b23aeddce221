#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/panels/WinShow.h"
#include "game/ui/ShowHidable.h"

/// The panel of a won daily puzzle: its move stars, the streak the win made and the coins it
/// paid (stored with the streak at the win, so leaving early loses nothing), or that today's
/// puzzle had been solved already. Its one way on is back to the menu: a daily puzzle has no
/// next level. One per game scene.
class DailyCompletePanel : public ShowHidable {
public:
    /// Speed of the loading cover on the way back to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    // Set where the panel is placed.
    std::vector<eng::Handle<eng::ui::Image>> stars;
    /// "<n> DAY STREAK"
    eng::Handle<eng::ui::Text> streakText;
    /// "BEST <n>"
    eng::Handle<eng::ui::Text> bestText;
    /// The coins paid, on the reward band; the band hides when nothing was paid.
    eng::Handle<eng::ui::Text> rewardText;
    /// The stars' pop as the panel opens (no coins fly: the streak's reward reads at once).
    eng::Handle<WinShow> winShow;
    eng::Handle<eng::GameObject> rewardBand;
    /// A line under the reward: come back tomorrow, or solved already.
    eng::Handle<eng::ui::Text> noteText;

    static constexpr const char* kComeBack = "A new puzzle every day. Come back tomorrow!";
    static constexpr const char* kShared = "Copied: paste it to a friend.";
    static constexpr const char* kSolvedBefore =
        "You solved today's puzzle already: no new coins until tomorrow's.";

    /// "1 DAY STREAK", "2 DAY STREAK"...
    static std::string StreakLine(int streak);

    /// Back to the menu, once the panel is fully open.
    void OnClickMenu();
    /// Hands the win's share line on ("Tube Sort daily Mon 4 Jan: ..."); the note says so.
    void OnClickShare();

protected:
    /// Fills the panel from the board's win, once it first opens.
    void Awake() override;
};
