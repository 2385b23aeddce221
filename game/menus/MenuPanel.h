#pragma once
#include "engine/core/Component.h"

namespace MainMenu {

/// The menu's main buttons: the level grid, quick play of the next unfinished level, and the
/// store links.
class MenuPanel : public eng::Component {
public:
    /// Opens the level grid, refreshed from the current progress.
    void OnClickPlay();
    /// Starts the level after the last completed one; without hearts opens the heart offer.
    void OnClickFastPlay();
    /// Asks the player to rate the game (the rate-us dialog); once they have said yes, opens
    /// the app's store page directly.
    void RateUS();
    /// Opens the maker's store page of other games.
    void Moregames();
};

}  // namespace MainMenu
