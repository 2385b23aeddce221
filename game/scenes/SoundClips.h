#pragma once
#include "engine/audio/AudioClip.h"
#include "game/audio/Sounds.h"

/// The clip of one of the game's sounds, synthesised (or read back from the art cache) the
/// first time it is asked for and kept for the whole run.
const eng::AudioClipPtr& SoundClip(sfx::SoundKind kind);
