#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

/// A horizontal value from 0 to 1 set by the pointer: a press anywhere on the slider's own
/// rectangle (the track) moves the value to that point, and dragging follows the pointer until
/// the release, even outside the track. The fill (an image over the track, cut at the value)
/// and the knob (a child placed on the value) follow the value. The event system hands the
/// pointer to the nearest slider at or above the object under it.
class Slider : public Component {
public:
    /// Raised with the new value after each real change, by the pointer or by SetValue.
    Event<float> onValueChanged;

    float Value() const { return value_; }
    /// Clamps to 0..1; an unchanged value raises nothing.
    void SetValue(float value);
    /// Sets the value without raising onValueChanged (showing a stored value).
    void SetValueWithoutNotify(float value);

    /// The image drawn from the left end up to the value (its fill amount is the value).
    void SetFill(Image* fill);
    /// The child placed on the value.
    void SetKnob(RectTransform* knob);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Interactable, active and enabled.
    bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
    bool IsDragged() const { return dragged_; }

    // --- called by the event system, in screen pixels ---
    /// The value a screen x stands for on the track, right now.
    float ValueAt(float screenX) const;
    void PointerDown(float screenX);
    void PointerMove(float screenX);
    void PointerUp();

private:
    void Show();
    Handle<Image> fill_;
    Handle<RectTransform> knob_;
    float value_ = 1;
    bool interactable_ = true;
    bool dragged_ = false;
};

}  // namespace eng::ui
