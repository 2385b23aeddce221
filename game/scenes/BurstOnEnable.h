#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

/// Fires the object's particle burst, with an optional sound, each time the object is
/// activated: effect templates are built inactive and started by activating a copy.
class BurstOnEnable : public eng::Component {
public:
    eng::AudioClipPtr clip;
    float volume = 0.5f;

protected:
    void OnEnable() override;
};
