#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng::sdl {

/// Plays clips on SDL's own sound device through the engine's Mixer: 16-bit stereo at
/// 48 kHz (SDL converts to whatever the device wants). When no sound device opens it falls
/// back to SDL's dummy driver with one log line, so the game plays on in silence. The device
/// opens on a thread of its own (in the browser, on the page's thread): SDL gives up a sound system
/// it cannot open only after its device watcher's next round, a tenth of a second that held up the
/// window's first frame on a machine without sound (`BM_Startup_PairedRounds`, `window_vs_floor`).
/// Sounds played meanwhile wait in the mixer and start with the device.
class SdlAudio : public AudioBackend {
public:
    static constexpr int kRate = 48000;

    /// Starts opening the device (the audio subsystem is started on the opening thread).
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
    VoiceId PlayMusic(const AudioClipPtr& clip, float volume) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;

private:
    /// Opens the device, or the dummy one, and starts it.
    void Open();
    static void Fill(void* self, Uint8* stream, int bytes);
    /// Whether the opening thread is done and found no device at all.
    bool NoDevice() const { return opened_.load(std::memory_order_acquire) && id_ == 0; }
    /// The clip's samples at the device's rate (converted once and kept while the clip lives).
    Mixer::Samples Samples(const AudioClipPtr& clip);

    struct Converted {
        Mixer::Samples samples;
        std::weak_ptr<const AudioClip> owner;
    };
    std::unordered_map<std::uint64_t, Converted> converted_;
    // The sound thread mixes from the mixer under this lock, from the moment the opening
    // thread starts the device.
    mutable std::mutex mixing_;
    Mixer mixer_;
    // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error
    // text) only for threads it made itself, and the leak checker counts the rest.
    SDL_Thread* opener_ = nullptr;
    SDL_AudioDeviceID id_ = 0;  // written by the opening thread before `opened_`
    std::atomic<bool> opened_{false};
};

}  // namespace eng::sdl
