#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng::sdl {

/// Plays clips on SDL's own sound device through the engine's Mixer: 16-bit stereo at
/// 48 kHz (SDL converts to whatever the device wants). When no sound device opens it falls
/// back to SDL's dummy driver with one log line, so the game plays on in silence.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kRate = 48000;

    /// Opens the device (the audio subsystem is started here).
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId Play(const AudioClipPtr& clip, float volume, float pan) override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    void StopAll() override;

private:
    static void Fill(void* self, Uint8* stream, int bytes);
    /// The clip's samples at the device's rate (converted once and kept while the clip lives).
    Mixer::Samples Samples(const AudioClipPtr& clip);

    struct Converted {
        Mixer::Samples samples;
        std::weak_ptr<const AudioClip> owner;
    };
    std::unordered_map<std::uint64_t, Converted> converted_;
    Mixer mixer_;  // under the device lock: the sound thread mixes from it
    SDL_AudioDeviceID id_ = 0;
};

}  // namespace eng::sdl
