#pragma once
#include <cstdint>

#include "game/rules/Level.h"

namespace deal {

/// A random deal: `colours` colours of four balls each, shuffled into `colours` full holders,
/// followed by `empties` empty holders. The same arguments always give the same level on
/// every platform (the shuffle uses its own generator, not the standard library's
/// distributions), so a shipped level is rebuilt from its recorded seed and every device
/// deals the same daily puzzle.
Level DealLevel(std::uint64_t seed, int colours, int empties);

/// The deal rules a dealt level keeps: every holder holds at most four balls, every colour
/// has exactly four, and no holder starts completed (full of one colour), which also means
/// the level does not start sorted.
bool IsFairDeal(const Level& level);

/// SplitMix64: small, fast and fully specified, so what it makes does not depend on the
/// library or the platform.
struct SplitMix {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, bound) by rejection, without modulo bias; `bound` must not be 0.
    std::uint64_t Below(std::uint64_t bound) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
        for (;;) {
            const std::uint64_t r = Next();
            if (r < limit) return r % bound;
        }
    }
};

}  // namespace deal
