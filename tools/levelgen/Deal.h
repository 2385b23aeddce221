#pragma once
#include "game/rules/Deal.h"
#include "game/rules/Level.h"

namespace levelgen {

// The deal itself lives with the game's rules (the daily puzzle deals on the device).
using deal::DealLevel;
using deal::IsFairDeal;

/// Distinct colours of a level.
int ColourCount(const Level& level);

/// Empty holders of a level.
int EmptyHolderCount(const Level& level);

}  // namespace levelgen
