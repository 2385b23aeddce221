#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace eng::ui {

class RectTransform;

/// Inner margins of a layout container, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Base of the layout containers. A container places its active children (those with a
/// RectTransform) each time the canvas is drawn or hit-tested, or when Rebuild is called: it
/// anchors them at its top-left corner and sets their position (and, where it controls it,
/// their size), so whatever the children had there is overwritten.
class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    /// Where the block of children sits when it is smaller than the container.
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    /// Grows or shrinks the container's own height to fit its children (a scrolling list's
    /// content); its own vertical anchors must then be equal.
    void SetFitContentHeight(bool on) { fitHeight_ = on; }

    /// Places the children now.
    void Rebuild();
    /// Places the children inside `rect`, the container's own local rectangle.
    void Arrange(RectF rect);

protected:
    /// Block size for the children, and the placing of each child relative to the block's
    /// top-left corner (x right, y down).
    virtual Vec2 Measure(const std::vector<RectTransform*>& children, RectF inner) = 0;
    virtual void Place(const std::vector<RectTransform*>& children, RectF inner,
                       Vec2 blockOrigin) = 0;
    static void PutChild(RectTransform& child, RectF rect, Vec2 topLeft, Vec2 size);

    Padding padding_{};
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fitHeight_ = false;
};

}  // namespace eng::ui
