/*
 * Routes every sound request to one shared backend, after dropping those with no clip or no
 * volume. Pause and master volume are kept beside the backend as well as sent to it, so they
 * outlive a change of device.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace eng {
namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    bool paused = false;
    float volume = 1;
};
AudioState& S() {
    static AudioState s;
    return s;
}
}  // namespace

AudioBackend& Audio::Backend() {
    return *S().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new backend knows nothing of the current pause and volume, so both are handed over before
    // anything plays on it.
    S().backend->SetPaused(S().paused);
    S().backend->SetMasterVolume(S().volume);
}

RecordingAudioBackend* Audio::Recording() {
    return dynamic_cast<RecordingAudioBackend*>(S().backend.get());
}

VoiceId Audio::PlayClipAtPoint(const AudioClipPtr& clip, Vec3 position, float volume) {
    if (!clip || volume <= 0) return 0;
    float pan = 0;
    if (const Camera* cam = Camera::Main()) {
        float halfWidth = cam->OrthographicSize() * cam->Aspect();
        // With a half-width of 10, a point 4 units right of the camera pans 0.4 * 0.5 = 0.2;
        // points beyond the edge stop at 0.5, so neither side goes silent.
        if (halfWidth > 0)
            pan = std::clamp((position.x - cam->transform().Position().x) / halfWidth, -1.f, 1.f) *
                  0.5f;
    }
    return Backend().Play(clip, std::clamp(volume, 0.f, 1.f), pan);
}

void AudioListener::SetPause(bool paused) {
    S().paused = paused;
    Audio::Backend().SetPaused(paused);
}
bool AudioListener::Pause() {
    return S().paused;
}

void AudioListener::SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.f, 1.f);
    Audio::Backend().SetMasterVolume(S().volume);
}
float AudioListener::Volume() {
    return S().volume;
}

VoiceId AudioSource::Play() {
    // A refused play stores 0 here, so IsPlaying turns false even if an earlier voice still
    // sounds.
    return last_ = PlayOneShot(clip_);
}

VoiceId AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || mute_ || !IsActiveAndEnabled()) return 0;
    float v = std::clamp(volume_ * volumeScale, 0.f, 1.f);
    if (v <= 0) return 0;
    return last_ = Audio::Backend().Play(clip, v, 0);
}

bool AudioSource::IsPlaying() const {
    return last_ && Audio::Backend().IsPlaying(last_);
}

}  // namespace eng
