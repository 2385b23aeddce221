#pragma once
#include "engine/audio/SoundData.h"

namespace sfx {

/// Length of the music loop in seconds: four bars of four beats at 60 beats a minute.
inline constexpr double kMusicSeconds = 16;

/// The game's music, made in code like the sounds: a quiet loop of soft chords over a slow
/// bass with a few plucked notes, at kSampleRate, mono, peaking at 30% of full scale. Every
/// note has died away before the end, so the loop goes round without a seam.
eng::SoundData MusicLoop();

}  // namespace sfx
