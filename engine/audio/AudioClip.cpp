/*
 * Creates shared clips with ids from an atomic counter, so concurrent calls get different ids.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace eng {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, SoundData data) {
    static std::atomic<std::uint64_t> next{1};
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), next++);
}

}  // namespace eng
