/*
 * Derives a button's tint and its clicks from one interactability test, so the disabled colour and
 * a refused click go together even while pressed_ is set.
 */
#include "engine/ui/Button.h"

#include "engine/anim/CanvasGroup.h"
#include "engine/core/GameObject.h"

namespace eng::ui {

bool Button::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && !IsDestroying() &&
           CanvasGroup::EffectiveInteractable(gameObject());
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabled_;
    return pressed_ ? pressedColor_ : normal_;
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng::ui
