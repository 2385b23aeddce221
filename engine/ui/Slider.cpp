/*
 * Keeps one value from 0 to 1 and mirrors it onto the fill and the knob. Pointer positions become
 * values through the track's screen rectangle, then pass through SetValue, so listeners hear only
 * real changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng::ui {

namespace {
// NaN passes through std::clamp and never equals itself, so it becomes 0 here.
float Clamped(float v) {
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
}  // namespace

void Slider::SetValue(float value) {
    value = Clamped(value);
    if (value == value_) return;
    SetValueWithoutNotify(value);
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    Show();
}

void Slider::SetFill(Image* fill) {
    fill_ = fill;
    Show();
}

void Slider::SetKnob(RectTransform* knob) {
    knob_ = knob;
    Show();
}

void Slider::Show() {
    if (Image* f = fill_.Get()) f->SetFillAmount(value_);
    if (RectTransform* k = knob_.Get()) {
        Vec2 size = k->SizeDelta();
        // Equal anchors make a point, so the knob stays on the value when the track resizes.
        k->SetAnchors({value_, 0.5f}, {value_, 0.5f});
        k->SetAnchoredPosition({});
        k->SetSizeDelta(size);
    }
}

float Slider::ValueAt(float screenX) const {
    const auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return value_;
    RectF r = rt->ScreenRect();
    if (r.w <= 0) return value_;
    // With x 100 and width 400, a pointer at 200 gives 0.25 and one at 600 gives 1.
    return Clamped((screenX - r.x) / r.w);
}

void Slider::PointerDown(float screenX) {
    if (!IsInteractable()) return;
    dragged_ = true;
    SetValue(ValueAt(screenX));
}

void Slider::PointerMove(float screenX) {
    if (dragged_ && IsInteractable()) SetValue(ValueAt(screenX));
}

void Slider::PointerUp() {
    dragged_ = false;
}

}  // namespace eng::ui
