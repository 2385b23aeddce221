/*
 * Keeps one clip per sound kind in a table local to the function, filled on first request; a kind
 * outside it throws std::out_of_range.
 */
#include "game/scenes/SoundClips.h"

#include <array>

#include "game/art/ArtCache.h"

const eng::AudioClipPtr& SoundClip(sfx::SoundKind kind) {
    static std::array<eng::AudioClipPtr, sfx::kSoundKindCount> clips;
    eng::AudioClipPtr& clip = clips.at(std::size_t(kind));
    if (!clip)
        clip = eng::AudioClip::Create(
            sfx::SoundName(kind),
            art::CachedSound(sfx::SoundName(kind), [kind] { return sfx::Sound(kind); }));
    return clip;
}
