#pragma once
#include "engine/core/Component.h"

namespace eng {

/// Alpha and interactivity for a whole subtree: renderers multiply their alpha by every
/// CanvasGroup above them, and pointer clicks skip subtrees that are not interactable.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Whether the subtree's pictures stop pointer clicks from reaching what lies beneath.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    /// Product of the alphas of every group from `object` up to the root.
    static float EffectiveAlpha(const GameObject* object);
    /// False when any group from `object` up to the root is not interactable.
    static bool EffectiveInteractable(const GameObject* object);
    /// False when any group from `object` up to the root lets clicks through.
    static bool EffectiveBlocksRaycasts(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace eng
