#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// The app's sound output: the backend in use (a recording one until a device is set) and
/// the one-shot helpers.
class Audio {
public:
    static AudioBackend& Backend();
    /// Installs the device; null goes back to a fresh recording backend.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The recording backend when it is the one in use, else null (tests read it).
    static RecordingAudioBackend* Recording();

    /// Plays a clip once at a world point; left and right follow the point's side of the
    /// main camera. Returns the voice, or 0 when nothing was played.
    static VoiceId PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume = 1);
};

/// The ears of the game: a global pause for every sound (those already playing too) and a
/// master volume.
class AudioListener {
public:
    static void SetPause(bool paused);
    static bool Pause();
    static void SetVolume(float volume);
    static float Volume();
};

/// A sound source on an object: a clip with a volume, played whole or as overlapping
/// one-shots (the click sound of buttons).
class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
    float Volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v; }
    bool Mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }

    /// Plays the source's clip.
    VoiceId Play();
    /// Plays `clip` on top of whatever is sounding, at volume * volumeScale.
    VoiceId PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    bool IsPlaying() const;

private:
    AudioClipPtr clip_;
    float volume_ = 1;
    bool mute_ = false;
    VoiceId last_ = 0;
};

}  // namespace eng
