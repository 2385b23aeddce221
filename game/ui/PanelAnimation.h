#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

/// The look of a panel's opening and closing: a short scale-and-fade.
struct PanelAnimationDef {
    float length = 0.25f;       ///< seconds of each clip at speed 1
    float hiddenScale = 0.85f;  ///< scale of the closed panel, relative to its rest scale
    eng::Ease showEase = eng::Ease::OutBack;
    eng::Ease hideEase = eng::Ease::InBack;
};

/// Builds the "Show" and "Hide" states that ShowHidable expects, so every screen opens and
/// closes the same way.
class PanelAnimation {
public:
    /// The clip that grows the panel from hiddenScale to 1 and fades it in.
    static eng::AnimationClip ShowClip(const PanelAnimationDef& def = {});
    /// The reverse: shrinks the panel to hiddenScale and fades it out.
    static eng::AnimationClip HideClip(const PanelAnimationDef& def = {});
    /// Adds an animator with both states to `panel` and returns it, ready for
    /// `ShowHidable::anim`. The alpha drives a CanvasGroup on the panel (added when missing).
    static eng::Animator* AddTo(eng::GameObject* panel, const PanelAnimationDef& def = {});
};
