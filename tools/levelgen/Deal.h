#pragma once
#include <cstdint>

#include "game/rules/Level.h"

namespace levelgen {

/// A random deal: `colours` colours of four balls each, shuffled into `colours` full holders,
/// followed by `empties` empty holders. The same arguments always give the same level on
/// every platform (the shuffle uses its own generator, not the standard library's
/// distributions), so a shipped level is rebuilt from its recorded seed.
Level DealLevel(std::uint64_t seed, int colours, int empties);

/// The deal rules a shipped level keeps: every holder holds at most four balls, every colour
/// has exactly four, and no holder starts completed (full of one colour), which also means
/// the level does not start sorted.
bool IsFairDeal(const Level& level);

/// Distinct colours of a level.
int ColourCount(const Level& level);

/// Empty holders of a level.
int EmptyHolderCount(const Level& level);

}  // namespace levelgen
