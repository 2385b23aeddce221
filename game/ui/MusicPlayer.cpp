/*
 * Keeps one music voice in step with the switch, the volume and the device by comparing them every
 * frame. Switching the music off drops the voice but keeps the clip, so it is not made again.
 */
#include "game/ui/MusicPlayer.h"

#include <exception>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/ui/AudioManager.h"

void MusicPlayer::Update() {
    eng::AudioBackend& out = eng::Audio::Backend();
    if (!AudioManager::IsMusicEnable() || !out.Audible()) {
        if (voice_) out.Stop(voice_);
        voice_ = 0;
        return;
    }
    if (!clip_) {
        if (!asked_ && makeClip) {
            asked_ = true;
            // The task holds its own copy of `makeClip`, so the worker does not reach into this
            // component.
            making_ = eng::BackgroundTask<eng::AudioClipPtr>(
                [make = makeClip](std::stop_token) { return make(); });
        }
        try {
            if (auto made = making_.Take()) clip_ = *made;
        } catch (const std::exception& e) {
            eng::Log::Warning("No music: ", e.what());
        }
        if (!clip_) return;
    }
    // Started, or again after the device let it go (a new backend, a stop of every voice).
    const float volume = kVolume * AudioManager::MusicVolume();
    if (!voice_ || !out.IsPlaying(voice_)) {
        voice_ = out.PlayMusic(clip_, volume);
        playedVolume_ = volume;
    } else if (volume != playedVolume_) {
        // Sent only on a change: a stored volume of 0.5 gives 0.6 * 0.5 = 0.3 once, not every
        // frame.
        out.SetVoiceVolume(voice_, volume);
        playedVolume_ = volume;
    }
}

void MusicPlayer::OnDestroy() {
    making_.RequestStop();
    if (voice_) eng::Audio::Backend().Stop(voice_);
    voice_ = 0;
}
