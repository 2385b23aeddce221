#pragma once
// What opens the rating panel and the confirmations on the game screen: wiring that belongs
// to the screens, not to the panels themselves.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class GamePlayPanel;
class LevelCompletePanel;
class PausePanel;

namespace PopUpWiring {

/// SKIP asks first, since it moves on without the level's coins and the next level costs a
/// heart; "YES" skips exactly as the button did before, "NO" changes nothing.
void AskBeforeSkip(GamePlayPanel* panel);
/// The pause panel's MENU asks first, since the heart spent on the level is not given back;
/// "YES" leaves exactly as the button did before.
void AskBeforeLeaving(PausePanel* pause);

/// Counts every won level in the game counter and, once the counter has reached the rating
/// panel's next count and the player has not rated the game yet, opens the rating panel a
/// moment after the level-complete panel has opened. One per game scene.
class RatingPrompt : public eng::Component {
public:
    /// Seconds between the level-complete panel being open and the rating panel opening.
    static constexpr float kDelay = 0.6f;

    /// Set where the game screen is built.
    eng::Handle<LevelCompletePanel> levelComplete;

    /// Whether a won level with `gameCount` games now asks for a rating.
    static bool Due(int gameCount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelCompleted();
    eng::Routine OpenAfterWin();

    std::uint64_t token_ = 0;
};

}  // namespace PopUpWiring
