#pragma once
#include "engine/core/Routine.h"
#include "game/ui/ShowHidable.h"

/// The cover shown while a scene loads; it opens and closes with its animation.
class LoadingPanel : public ShowHidable {
public:
    /// The longest the cover waits, in real seconds, for the pictures of the scene under it:
    /// past it, what is missing is painted as the scene shows, as it would be without a wait.
    static constexpr double kArtWaitLimit = 0.25;

    /// Playback speed of the cover's animation, so a load can open it faster or slower.
    float Speed() const { return anim->Speed(); }
    void SetSpeed(float value) { anim->SetSpeed(value); }
    /// Closes the cover once the scene loaded under it this frame can be shown whole: after it
    /// has been drawn once (hidden), and once the pictures and labels it showed the renderer
    /// for the first time are painted, or kArtWaitLimit has passed.
    void HideWhenReady();

private:
    eng::Routine WaitThenHide();
};
