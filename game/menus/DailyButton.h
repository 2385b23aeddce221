#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/ui/Text.h"
#include "game/rules/DailyPuzzle.h"

namespace MainMenu {

/// The menu's DAILY button. As soon as the menu opens it deals and proves today's puzzle on a
/// worker thread (`daily::Make`); the frame only looks whether the proof has ended. A tap
/// starts the puzzle, free of hearts; a tap before the proof has ended starts it the moment it
/// ends. Under the caption it shows the streak. At midnight (by the device's clock) it deals
/// the new day's puzzle.
class DailyButton : public eng::Component {
public:
    /// Seconds between looks at the device's date.
    static constexpr float kDateCheckSeconds = 1;

    // Set where the button is placed.
    eng::Handle<eng::ui::Text> caption;
    eng::Handle<eng::ui::Text> streakText;

    /// Today's day number by the device's local clock.
    static int Today();
    /// What the line under the caption says for `today`.
    static std::string StreakLine(int today);

    /// Starts today's puzzle, or starts it as soon as its proof has ended.
    void OnClick();
    /// Today's puzzle is proven and ready to start.
    bool Ready() const { return puzzle_.has_value(); }
    /// A tap is waiting for the proof.
    bool Waiting() const { return wanted_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Deal(int day);
    void Launch();
    void ShowLine();

    eng::BackgroundTask<std::optional<daily::Puzzle>> search_;
    std::optional<daily::Puzzle> puzzle_;
    int day_ = 0;
    bool dealt_ = false;   // a search for day_ has been started
    bool failed_ = false;  // no seed of day_ was proven
    bool wanted_ = false;
    float sinceDateCheck_ = 0;
};

}  // namespace MainMenu
