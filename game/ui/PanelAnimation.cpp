/*
 * Builds the opening and closing clips of a panel from one definition and puts them on a new
 * animator. Both clips come from the same helper with their end points swapped, so closing starts
 * at the scale and alpha where opening ended.
 */
#include "game/ui/PanelAnimation.h"

#include "engine/core/Errors.h"

namespace {

eng::AnimationClip ScaleAndFade(const char* name, const PanelAnimationDef& def, float scaleFrom,
                                float scaleTo, float alphaFrom, float alphaTo, eng::Ease ease) {
    using Property = eng::TweenTrack::Property;
    eng::AnimationClip clip;
    // ShowHidable plays its states by the hashes of "Show" and "Hide", so these names must stay as
    // they are.
    clip.name = name;
    clip.length = def.length;
    clip.loop = false;
    clip.tracks.push_back({Property::Scale, scaleFrom, scaleTo, 0.f, def.length, ease});
    // The fade stays linear: an overshooting ease would push alpha outside [0, 1].
    clip.tracks.push_back(
        {Property::Alpha, alphaFrom, alphaTo, 0.f, def.length, eng::Ease::Linear});
    return clip;
}

}  // namespace

eng::AnimationClip PanelAnimation::ShowClip(const PanelAnimationDef& def) {
    // With the default definition, scale runs from 0.85 to 1 and alpha from 0 to 1 in 0.25
    // seconds.
    return ScaleAndFade("Show", def, def.hiddenScale, 1.f, 0.f, 1.f, def.showEase);
}

eng::AnimationClip PanelAnimation::HideClip(const PanelAnimationDef& def) {
    return ScaleAndFade("Hide", def, 1.f, def.hiddenScale, 1.f, 0.f, def.hideEase);
}

eng::Animator* PanelAnimation::AddTo(eng::GameObject* panel, const PanelAnimationDef& def) {
    // Both checks come before the component is added, so a throw leaves the panel untouched.
    if (!panel) throw eng::EngineError("PanelAnimation::AddTo: no panel object");
    if (def.length <= 0)
        throw eng::EngineError("PanelAnimation::AddTo: the clip length must be above 0");
    auto* animator = panel->AddComponent<eng::Animator>();
    animator->AddState(ShowClip(def));
    animator->AddState(HideClip(def));
    return animator;
}
