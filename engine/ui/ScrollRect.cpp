#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng::ui {

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    if (!content) return;
    Vec2 size = content->SizeDelta();
    if (vertical_ && !horizontal_) {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, size.y});
    } else if (horizontal_ && !vertical_) {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({size.x, 0});
    } else {
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
    }
    content->SetAnchoredPosition({});
}

Vec2 ScrollRect::ScrollRange() const {
    RectTransform* c = content_.Get();
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!c || !self) return {};
    Vec2 view = self->Size(), size = c->Size();
    return {std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
}

// The offset is (scrolled right, scrolled down) in canvas units, both >= 0.
Vec2 ScrollRect::Offset() const {
    RectTransform* c = content_.Get();
    if (!c) return {};
    Vec2 p = c->AnchoredPosition();
    return {-p.x, p.y};
}

void ScrollRect::SetOffset(Vec2 o) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vec2 range = ScrollRange();
    o.x = horizontal_ ? std::clamp(o.x, 0.f, range.x) : 0.f;
    o.y = vertical_ ? std::clamp(o.y, 0.f, range.y) : 0.f;
    c->SetAnchoredPosition({-o.x, o.y});
}

void ScrollRect::MoveBy(Vec2 d) {
    SetOffset(Offset() + d);
}

float ScrollRect::VerticalNormalizedPosition() const {
    float r = ScrollRange().y;
    return r > 0 ? 1.f - Offset().y / r : 0.f;
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetOffset({Offset().x, (1.f - math::Clamp01(v)) * ScrollRange().y});
    velocity_ = {};
}
float ScrollRect::HorizontalNormalizedPosition() const {
    float r = ScrollRange().x;
    return r > 0 ? Offset().x / r : 0.f;
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetOffset({math::Clamp01(v) * ScrollRange().x, Offset().y});
    velocity_ = {};
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    velocity_ = {};
    dragStep_ = heldStep_ = {};
}

void ScrollRect::Drag(Vec2 screenDelta, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return;
    // Dragging the finger up (screen y falling) pulls the content up: it scrolls down.
    Vec2 d{-screenDelta.x / pixelsPerUnit, -screenDelta.y / pixelsPerUnit};
    MoveBy(d);
    heldStep_ = dragStep_;
    dragStep_ = d;
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
    // A finger usually lifts where it last moved, a frame after its last movement: the
    // release frame then carries no step of its own and the flick is the step before it. A
    // frame held still before the release leaves nothing there either, so no glide.
    const Vec2 step = dragStep_ == Vec2{} ? heldStep_ : dragStep_;
    velocity_ = step / dt;
}

void ScrollRect::Scroll(float notches) {
    velocity_ = {};
    MoveBy({0, -notches * sensitivity_});
}

void ScrollRect::LateUpdate() {
    if (dragging_) return;  // a finger that rests a frame before lifting gives no flick
    if (velocity_.SqrLength() < kRestSpeed * kRestSpeed) {
        velocity_ = {};
        return;
    }
    float dt = Time::UnscaledDeltaTime();
    Vec2 before = Offset();
    MoveBy(velocity_ * dt);
    if (Offset() == before) velocity_ = {};  // hit an end
    velocity_ = velocity_ * std::pow(kSpeedLeftAfterASecond, dt);
}

}  // namespace eng::ui
