/*
 * Combines the groups on an object and its ancestors by walking up the parents; a disabled group
 * counts as absent, and a null object gives 1 or true.
 */
#include "engine/anim/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    // The object's own group counts too: 0.5 on it and 0.5 on its parent give 0.25.
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) a *= g->alpha_;
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable_)
            return false;
    return true;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts_)
            return false;
    return true;
}

}  // namespace eng
