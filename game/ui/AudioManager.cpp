/*
 * Writes the player's sound, music and vibration choices to the stored settings and passes the
 * sound ones on to the audio output. The sound switch pauses the listener while the volume sets
 * its level, so switching sound off and on keeps the chosen volume. The music choices are only
 * stored here, with an event for the switch.
 */
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/platform/PlatformServices.h"

void AudioManager::SetIsSoundEnable(bool value) {
    if (value == IsSoundEnable()) return;
    // Stored before the event is raised, so a listener that reads the switch back already gets the
    // new value.
    PrefManager::Set(keys::IsSoundEnable, value);
    SoundStateChanged().Raise(value);
    ApplySound(value);
}

void AudioManager::SetIsMusicEnable(bool value) {
    if (value == IsMusicEnable()) return;
    PrefManager::Set(keys::IsMusicEnable, value);
    MusicStateChanged().Raise(value);
}

float AudioManager::StoredVolume(keys::FloatKey key) {
    const float v = PrefManager::Get(key);
    // NaN is tested first because it compares false with both limits and std::clamp would hand it
    // back unchanged.
    return std::isnan(v) ? key.def : std::clamp(v, 0.f, 1.f);
}

void AudioManager::SetSoundVolume(float value) {
    value = std::isnan(value) ? keys::SoundVolume.def : std::clamp(value, 0.f, 1.f);
    PrefManager::Set(keys::SoundVolume, value);
    eng::AudioListener::SetVolume(value);
}

void AudioManager::SetMusicVolume(float value) {
    value = std::isnan(value) ? keys::MusicVolume.def : std::clamp(value, 0.f, 1.f);
    PrefManager::Set(keys::MusicVolume, value);
}

void AudioManager::SetIsVibrationEnable(bool value) {
    if (value == IsVibrationEnable()) return;
    PrefManager::Set(keys::IsVibrationEnable, value);
    if (value) eng::Platform::Services().Vibrate();
    VibrationStateChanged().Raise(value);
}

void AudioManager::Start() {
    // A copy made by a later scene removes itself; only the kept manager touches the output.
    if (Instance() != this) return;
    ApplySound(IsSoundEnable());
    eng::AudioListener::SetVolume(SoundVolume());
}

void AudioManager::ApplySound(bool on) {
    eng::AudioListener::SetPause(!on);
}
