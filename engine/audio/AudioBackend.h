#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

/// A sound that was started; 0 means none.
using VoiceId = std::uint64_t;

/// What the engine asks of the sound device. The SDL backend mixes for real; tests and the
/// headless runner use the recording backend.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a clip at `volume` (0..1), `pan` -1 (left) .. 1 (right). A backend that is
    /// paused starts it paused.
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, float pan) = 0;
    /// Pauses or resumes every sound, those already playing included.
    virtual void SetPaused(bool paused) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    /// Still sounding or paused half-way.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
    /// Starts a clip as music: it loops until stopped, at its own volume, apart from the
    /// master volume and the pause. 0 when nothing plays (a backend without music).
    virtual VoiceId PlayMusic(const AudioClipPtr&, float /*volume*/) { return 0; }
    /// A sounding voice's volume (0..1).
    virtual void SetVoiceVolume(VoiceId, float) {}
    /// Ends one voice.
    virtual void Stop(VoiceId) {}
    /// Someone can hear it: what is costly to make only to be heard (the music) is made only
    /// for a backend that is.
    virtual bool Audible() const { return true; }
};

/// Plays nothing and opens no device: a run without a window (nobody listens there).
class SilentAudioBackend : public AudioBackend {
public:
    VoiceId Play(const AudioClipPtr&, float, float) override { return 0; }
    void SetPaused(bool) override {}
    void SetMasterVolume(float) override {}
    bool IsPlaying(VoiceId) const override { return false; }
    bool IsPaused(VoiceId) const override { return false; }
    void StopAll() override {}
    bool Audible() const override { return false; }
};

/// Keeps a list of what was played and pretends each sound lasts until Finish or StopAll.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Played {
        VoiceId voice;
        std::string clip;
        float volume, pan;
        bool startedPaused;
        bool music = false;
    };

    VoiceId Play(const AudioClipPtr& clip, float volume, float pan) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void SetMasterVolume(float v) override { master_ = v; }
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override { return paused_ && IsPlaying(voice); }
    void StopAll() override { live_.clear(); }
    VoiceId PlayMusic(const AudioClipPtr& clip, float volume) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    /// The volume a voice was last given (its start's, or SetVoiceVolume's); -1 if unknown.
    float VoiceVolume(VoiceId voice) const;
    /// Nobody hears a recording unless a test says so (the music is then made for it).
    bool Audible() const override { return audible_; }
    void SetAudible(bool on) { audible_ = on; }

    /// Ends a voice as if it had played out.
    void Finish(VoiceId voice);
    const std::vector<Played>& History() const { return played_; }
    bool Paused() const { return paused_; }
    float MasterVolume() const { return master_; }

private:
    std::vector<Played> played_;
    std::vector<VoiceId> live_;
    std::vector<std::pair<VoiceId, float>> volumes_;
    VoiceId next_ = 0;
    bool paused_ = false;
    float master_ = 1;
    bool audible_ = false;
};

}  // namespace eng
