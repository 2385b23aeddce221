#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/rules/Board.h"

class WayShow;

/// SHOW ("show me the way") on the game screen: from the dead-end notice it shows the way from
/// the balls as they stand (the drops taken back to the last board that can be sorted, then a
/// shortest solution); from a win panel, the level's shortest solution from its start. The
/// search runs first and costs nothing; a way found is paid by the price rule
/// (`Economy::ShowPrice`: the hint's price the first time on a board, then free) through the
/// usual offer, and then played by the board's `WayShow` with pause, step and done, the
/// boosters (or the win panel) standing aside meanwhile. One per game scene.
class WayShowPanel : public eng::Component {
public:
    static WayShowPanel* Instance() { return instance_.Get(); }

    // Set where the panel is placed.
    /// The controls shown while a way plays (pause, step, done), in the boosters' place.
    eng::Handle<eng::GameObject> controls;
    /// The line over the controls (`caption` on its band): which move of how many, paused,
    /// the search under way, or what went wrong.
    eng::Handle<eng::GameObject> line;
    eng::Handle<eng::ui::Text> caption;
    eng::Handle<eng::ui::Text> pauseLabel;
    /// What stands aside while a way plays on the game screen (the booster row, SKIP).
    std::vector<eng::Handle<eng::GameObject>> aside;

    static constexpr const char* kFailedText = "No way found this time. Nothing was charged.";
    static constexpr const char* kSearchingText = "Finding the way...";
    /// Seconds a failure stays on the line.
    static constexpr float kFailedSeconds = 3;

    /// The offer of a way not yet paid on this board.
    static OutOfHeartPanel::Data Offer();
    /// What the line says while a way plays: "MOVE 3 OF 12", "TAKE BACK 1 OF 2" while the
    /// dead end's drops go back, with "PAUSED: " before it while paused.
    static std::string Caption(int played, int total, int takeBacks, bool paused);

    /// SHOW on the dead-end notice: the way from the balls as they stand.
    void OnClickShowFromHere();
    /// SHOW on a win panel: the way from the level's start. `cover` (the panel) stands aside
    /// while the way plays and comes back after.
    void OnClickShowFromStart(eng::GameObject* cover);
    /// SHOW on the game screen of a level already won or skipped: the way from its start,
    /// whatever has been played since.
    void OnClickShowFromStartInPlay();
    void OnClickPause();
    void OnClickStep();
    void OnClickDone();

    /// A way is being looked for, offered or played.
    bool Busy() const;
    /// A way is playing.
    bool Playing() const;

protected:
    void Awake() override;
    void Update() override;

private:
    WayShow* Show() const;
    void Request(const ::Board& from, eng::GameObject* cover);
    void Begin();
    void SetLine(const std::string& text);
    void StandAside(bool aside);
    void End();

    enum class Stage { None, Searching, Offered, Playing };

    static inline eng::Handle<WayShowPanel> instance_;
    Stage stage_ = Stage::None;
    eng::Handle<eng::GameObject> cover_;
    std::vector<bool> asideWasActive_;
    float failedFor_ = 0;
};
