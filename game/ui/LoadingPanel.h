#pragma once
#include "game/ui/ShowHidable.h"

/// The cover shown while a scene loads; it opens and closes with its animation.
class LoadingPanel : public ShowHidable {
public:
    /// Playback speed of the cover's animation, so a load can open it faster or slower.
    float Speed() const { return anim->Speed(); }
    void SetSpeed(float value) { anim->SetSpeed(value); }
};
