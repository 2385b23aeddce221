#pragma once
#include "engine/core/Event.h"
#include "game/base/Singleton.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

/// Owner of the player's switches, sound, music and vibration, and of the two volumes. Their state
/// lives in the stored settings only, so the switches can be read and written before (and without)
/// the manager's instance; the instance applies the stored sound switch and volume to the audio
/// output at start-up.
class AudioManager : public Singleton<AudioManager> {
public:
    static bool IsSoundEnable() { return PrefManager::Get(keys::IsSoundEnable); }
    /// Stores a changed switch, tells the listeners, then pauses or resumes all audio. An
    /// unchanged value does nothing at all.
    static void SetIsSoundEnable(bool value);
    static bool IsMusicEnable() { return PrefManager::Get(keys::IsMusicEnable); }
    /// Stores a changed switch and tells the listeners (the music player follows it). An
    /// unchanged value does nothing at all.
    static void SetIsMusicEnable(bool value);
    /// The stored sound volume, 0..1: a stored value outside is clamped, one that is no number
    /// reads as the default.
    static float SoundVolume() { return StoredVolume(keys::SoundVolume); }
    /// Stores the volume (clamped) and sets the audio output's master volume to it; the sound
    /// switch's pause stays apart from it.
    static void SetSoundVolume(float value);
    /// The stored music volume, 0..1, read like SoundVolume; the music player follows it.
    static float MusicVolume() { return StoredVolume(keys::MusicVolume); }
    static void SetMusicVolume(float value);
    static bool IsVibrationEnable() { return PrefManager::Get(keys::IsVibrationEnable); }
    /// Stores a changed switch; turning it on buzzes once as feedback, then the listeners
    /// hear of it. An unchanged value does nothing at all.
    static void SetIsVibrationEnable(bool value);

    /// Raised with the new value after a real change of the switch.
    static eng::Event<bool>& SoundStateChanged() {
        static eng::Event<bool> e;
        return e;
    }
    static eng::Event<bool>& MusicStateChanged() {
        static eng::Event<bool> e;
        return e;
    }
    static eng::Event<bool>& VibrationStateChanged() {
        static eng::Event<bool> e;
        return e;
    }

protected:
    /// The stored sound switch reaches the audio output on the manager's first frame.
    void Start() override;

private:
    static void ApplySound(bool on);
    static float StoredVolume(keys::FloatKey key);
};
