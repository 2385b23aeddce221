#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

/// A scrolling area: its own rectangle is the viewport, which clips what is drawn and clicked
/// inside it, and `content` (a direct child) moves inside it. Driven by dragging (the event
/// system hands over a press that moves further than a few pixels) and by the mouse wheel,
/// with a short glide after a flick; a press on a gliding area stops it. Vertical content is
/// anchored at the viewport's top, so its offset is how far it has been scrolled down; horizontal
/// content at the left.
class ScrollRect : public Component {
public:
    /// The glide loses speed smoothly: this share of it is left after a second...
    static constexpr float kSpeedLeftAfterASecond = 0.06f;
    /// ...and below this many canvas units per second it stops.
    static constexpr float kRestSpeed = 10;

    /// Sets the moving child and anchors it at the top (vertical) or left (horizontal) edge.
    void SetContent(RectTransform* content);
    RectTransform* Content() const { return content_.Get(); }
    void SetVertical(bool on) { vertical_ = on; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    bool Horizontal() const { return horizontal_; }
    /// Canvas units per wheel notch.
    void SetScrollSensitivity(float s) { sensitivity_ = s; }

    /// 1 shows the top of the content, 0 its bottom (0 as well when it all fits).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    /// 0 shows the left end, 1 the right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    /// How far the content can move, in canvas units.
    Vec2 ScrollRange() const;
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    // --- called by the event system, in screen pixels ---
    void BeginDrag();
    void Drag(Vec2 screenDelta, float pixelsPerUnit);
    void EndDrag();
    void Scroll(float wheelNotches);

protected:
    void LateUpdate() override;

private:
    void MoveBy(Vec2 canvasDelta);  // positive y scrolls towards the bottom of the content
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Handle<RectTransform> content_;
    bool vertical_ = true;
    bool horizontal_ = false;
    float sensitivity_ = 120;
    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragStep_{};  // the step of the latest drag frame
    Vec2 heldStep_{};  // the step of the frame before it
};

}  // namespace eng::ui
