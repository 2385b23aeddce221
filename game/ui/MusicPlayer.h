#pragma once
#include <functional>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Jobs.h"

/// Plays the game's music loop while the music switch is on and the sound output is heard,
/// for the whole run (it sits on the shared UI), at the stored music volume, which it follows
/// while playing. The loop is made on a worker the first time it is
/// wanted, so the start never waits for it; the switch stops and starts it at once. The music
/// stands apart from the sound switch and its pause. In the browser the sound device, and with it
/// the music, starts with the player's first gesture, as the sounds do.
class MusicPlayer : public eng::Component {
public:
    /// How loud the loop plays at full music volume (it is quiet by itself).
    static constexpr float kVolume = 0.6f;

    /// Makes the loop's clip; called once, on a worker.
    std::function<eng::AudioClipPtr()> makeClip;

    /// The voice playing the loop, or 0.
    eng::VoiceId Voice() const { return voice_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    eng::BackgroundTask<eng::AudioClipPtr> making_;
    eng::AudioClipPtr clip_;
    eng::VoiceId voice_ = 0;
    float playedVolume_ = 0;  // what the voice was last given
    bool asked_ = false;      // the clip is being made, or was
};
