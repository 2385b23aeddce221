#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ClickEvent.h"

namespace eng::ui {

/// A clickable UI element. The event system calls onClick when the pointer goes down and up
/// on it while it is interactable. While held it draws pressed: the graphic on its object is
/// tinted and the whole button shrinks a little about its pivot.
class Button : public Component {
public:
    ClickEvent onClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable, active and enabled, and no CanvasGroup above it says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }

    void SetColors(Color normal, Color pressed, Color disabled) {
        normal_ = normal;
        pressedColor_ = pressed;
        disabled_ = disabled;
    }
    /// Scale of the pressed look (1 turns it off).
    void SetPressedScale(float s) { pressedScale_ = s; }
    float CurrentScale() const { return IsPressed() ? pressedScale_ : 1.f; }
    /// Tint for the graphic on the button's object in its current state.
    Color CurrentTint() const;

    /// Runs the click handlers if the button is interactable (what a tap on it does).
    void Click();

private:
    friend class EventSystem;
    bool interactable_ = true;
    bool pressed_ = false;
    Color normal_ = Color::White();
    Color pressedColor_{0.82f, 0.82f, 0.82f, 1};
    Color disabled_{0.62f, 0.62f, 0.66f, 0.85f};
    float pressedScale_ = 0.94f;
};

}  // namespace eng::ui
