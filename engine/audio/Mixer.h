#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

/// Mixes the game's mono clips into 16-bit stereo frames for a sound device: a fixed set of
/// voices, each with its volume and pan, a master volume and one pause for every voice.
///
/// Not thread-safe: the device backend calls Mix from its sound thread under the device lock
/// and everything else under the same lock. Mix never frees a clip (a voice that has played
/// out keeps its samples until its slot is reused on the calling side), so nothing is
/// deallocated on the sound thread.
class Mixer {
public:
    static constexpr int kVoices = 32;
    /// Volumes are steps of 1/128, as wide as the device's own mixing steps.
    static constexpr int kFullVolume = 128;

    /// Samples at the device's rate; shared so that a clip being played stays alive.
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    /// Starts `samples` in the lowest free voice at `volume` (0..1) and `pan` (-1 left ..
    /// 1 right); paused if the mixer is. 0 when every voice is busy or there is nothing to play.
    VoiceId Play(Samples samples, float volume, float pan);
    /// Starts `samples` as music: it loops until stopped, at its own `volume`, which neither
    /// the master volume nor the pause touch (the music has a switch of its own).
    VoiceId PlayMusic(Samples samples, float volume);
    /// Sets a sounding voice's volume (0..1).
    void SetVolume(VoiceId voice, float volume);
    /// Ends one voice at once.
    void Stop(VoiceId voice);
    /// Adds the sounding voices to `out` (`frames` left/right pairs) and clips each sample at
    /// full scale. The caller fills `out` with silence first.
    void Mix(std::int16_t* out, std::size_t frames);

    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    void SetMasterVolume(float volume);
    /// Still sounding, or held by the pause half-way.
    bool IsPlaying(VoiceId voice) const;
    /// Ends every voice at once.
    void StopAll();

private:
    struct Voice {
        Samples samples;
        std::size_t at = 0;         // next sample to play
        std::uint32_t serial = 0;   // bumped at every start, so old ids read as ended
        int volume = 0;             // 0..kFullVolume
        float left = 1, right = 1;  // pan gains, 0..1
        bool music = false;         // loops, and is apart from the master volume and pause
        bool Sounding() const { return samples && at < samples->size(); }
    };
    Voice* Find(VoiceId voice);
    /// Adds up to `frames` of `v` from where it stands; returns the frames added.
    static std::size_t MixInto(Voice& v, std::int16_t* out, std::size_t frames, int gain);
    std::array<Voice, kVoices> voices_{};
    int master_ = kFullVolume;
    bool paused_ = false;
};

}  // namespace eng
