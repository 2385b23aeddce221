#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng::ui {

/// Maps a node's local canvas units to canvas units: p * scale + offset. UI nodes only ever
/// scale and move (no rotation), so rectangles stay axis-aligned all the way to the screen.
struct UiXform {
    Vec2 scale{1, 1};
    Vec2 offset{};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    UiXform Then(Vec2 s, Vec2 o) const {  // this ∘ (p ↦ p * s + o)
        return {{scale.x * s.x, scale.y * s.y}, Apply(o)};
    }
};

/// The rectangle of a UI object inside its parent's rectangle.
///
/// UI coordinates are canvas units (pixels of the 1080 x 1920 reference screen) with y up:
/// anchors (0, 0) are the bottom-left corner of the parent, (1, 1) its top-right. The anchors
/// pick a point or a stretch of the parent; `sizeDelta` is added to the anchored span, the
/// pivot (0..1 of the own rectangle) is placed at the anchor point plus `anchoredPosition`.
/// The object's Transform local position is an extra offset and its local scale scales about
/// the pivot, which is what the Animator drives for panel show/hide clips.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }

    /// A fixed-size box whose pivot sits at `anchor` of the parent, moved by `position`.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
    /// Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    /// The own rectangle in the parent's local space, given the parent's local rectangle;
    /// `pivotInParent` receives where the pivot lands.
    RectF RectInParent(RectF parentRect, Vec2& pivotInParent) const;

    /// The own rectangle in local units (origin at the pivot), for the current screen.
    RectF LocalRect() const;
    /// Size in canvas units for the current screen.
    Vec2 Size() const { return {LocalRect().w, LocalRect().h}; }
    /// The rectangle on the screen in pixels (origin top-left, y down), animation included.
    RectF ScreenRect() const;

    /// Where a local point of `object` lands in canvas units; false outside any canvas.
    static bool Resolve(const GameObject* object, UiXform& xform, RectF& localRect);

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
};

/// Creates a UI object with a RectTransform under `parent`.
GameObject* CreateUiObject(std::string name, GameObject* parent);

}  // namespace eng::ui
