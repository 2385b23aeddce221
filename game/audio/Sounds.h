#pragma once
#include "engine/audio/SoundData.h"

namespace sfx {

/// The game's sound effects, all synthesised at start-up.
enum class SoundKind {
    Pop,       ///< a ball is lifted out of its holder
    Put,       ///< a ball drops onto glass or another ball
    Complete,  ///< a holder is filled with one colour
    Win,       ///< the level is solved
    Click,     ///< any button
    Coin,      ///< coins are earned
    Error,     ///< a move or purchase is refused
    Locked,    ///< a locked level is tapped: a soft, muffled knock
    Count
};
inline constexpr int kSoundKindCount = int(SoundKind::Count);
inline constexpr int kSampleRate = 48000;

const char* SoundName(SoundKind kind);

/// Length in seconds that Sound(kind) returns; every sound is shorter than 1.5 s.
double SoundSeconds(SoundKind kind);

/// Synthesises one sound at kSampleRate: mono, peaks at 70% of full scale, silent at both ends.
eng::SoundData Sound(SoundKind kind);

}  // namespace sfx
