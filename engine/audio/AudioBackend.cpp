/*
 * Records plays in two lists: the history, which only grows, and the live voices, which Finish
 * shortens.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace eng {

VoiceId RecordingAudioBackend::Play(const AudioClipPtr& clip, float volume, float pan) {
    // Incremented first, so ids start at 1 and 0 stays free for none.
    VoiceId v = ++next_;
    played_.push_back({v, clip ? clip->Name() : std::string(), volume, pan, paused_});
    live_.push_back(v);
    return v;
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    return std::find(live_.begin(), live_.end(), voice) != live_.end();
}

void RecordingAudioBackend::Finish(VoiceId voice) {
    std::erase(live_, voice);
}

}  // namespace eng
