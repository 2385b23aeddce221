#include "game/ui/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/platform/PlatformServices.h"

void AudioManager::SetIsSoundEnable(bool value) {
    if (value == IsSoundEnable()) return;
    PrefManager::Set(keys::IsSoundEnable, value);
    SoundStateChanged().Raise(value);
    ApplySound(value);
}

void AudioManager::SetIsMusicEnable(bool value) {
    if (value == IsMusicEnable()) return;
    PrefManager::Set(keys::IsMusicEnable, value);
    MusicStateChanged().Raise(value);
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
}

void AudioManager::ApplySound(bool on) {
    eng::AudioListener::SetPause(!on);
}
