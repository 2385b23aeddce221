#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace eng::sdl {

/// Plays clips through SDL_mixer. When no sound device opens it falls back to SDL's dummy
/// driver with one log line, so the game plays on in silence.
class SdlAudio : public AudioBackend {
public:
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

    /// Whether the real device opened (false: the dummy driver is mixing into nothing).
    bool HasDevice() const { return device_; }
    const char* DriverName() const;

private:
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    struct Cached {
        ChunkPtr chunk;
        std::weak_ptr<const AudioClip> owner;
    };
    std::unordered_map<std::uint64_t, Cached> chunks_;
    std::vector<std::uint32_t> serial_;  // per channel: which voice plays there now
    bool open_ = false, device_ = false, paused_ = false;
};

}  // namespace eng::sdl
