/*
 * Keeps the books of a pretended sound device. Starting a clip appends a history record and a live
 * voice, while ending one only takes it off the live list, so its record and last volume can still
 * be read.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace eng {

VoiceId RecordingAudioBackend::Play(const AudioClipPtr& clip, float volume, float pan) {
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

VoiceId RecordingAudioBackend::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (!clip) return 0;
    const VoiceId v = Play(clip, volume, 0);
    // Play has just appended this voice's record, so the last one is the one to mark.
    played_.back().music = true;
    volumes_.emplace_back(v, volume);
    return v;
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (!IsPlaying(voice)) return;
    // The old pair must go, as VoiceVolume returns the first match.
    std::erase_if(volumes_, [voice](const auto& p) { return p.first == voice; });
    volumes_.emplace_back(voice, volume);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    std::erase(live_, voice);
}

float RecordingAudioBackend::VoiceVolume(VoiceId voice) const {
    for (const auto& [v, volume] : volumes_)
        if (v == voice) return volume;
    return -1;
}

}  // namespace eng
