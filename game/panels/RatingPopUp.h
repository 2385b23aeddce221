#pragma once
#include "game/ui/ShowHidable.h"

/// The rate-the-game panel: a rate button and a later button. What the rate button leads to
/// and when the panel opens are wired where the shared UI is built.
class RatingPopUp : public ShowHidable {
public:
    static constexpr int MIN_GAME_COUNT_AT_START = 5;
    static constexpr int MIN_GAME_COUNT_AFTER_LATER = 50;

    /// The game count from which the panel is due again (stored, default 5).
    static int NEXT_MIN_COUNT();
    static void SetNEXT_MIN_COUNT(int value);

    /// Closes the panel.
    void OnClickRate();
    /// Puts the next request 50 games after the current game count, then closes the panel.
    void OnClickLater();
};
