/*
 * Lays out a container's active children in one pass: Arrange gathers them, asks the subclass's
 * Measure for the block size, optionally resizes the container, then hands Place the block's
 * aligned corner. Subclasses call PutChild to write each result into the child's RectTransform.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void LayoutGroup::Rebuild() {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) Arrange(rt->LocalRect());
}

void LayoutGroup::Arrange(RectF rect) {
    std::vector<RectTransform*> kids;
    for (auto& ch : gameObject()->Children())
        if (ch->ActiveSelf() && !ch->IsDestroying())
            if (auto* rt = ch->GetComponent<RectTransform>()) kids.push_back(rt);
    RectF inner{rect.x + padding_.left, rect.y + padding_.bottom,
                rect.w - padding_.left - padding_.right, rect.h - padding_.top - padding_.bottom};
    Vec2 block = Measure(kids, inner);
    if (fitHeight_) {
        auto* self = gameObject()->GetComponent<RectTransform>();
        float want = block.y + padding_.top + padding_.bottom;
        // With equal vertical anchors, sizeDelta.y is the whole height; on a stretched span it
        // would be added to that span instead.
        if (self && self->AnchorMin().y == self->AnchorMax().y) {
            // Keep the top edge where it is while the height changes.
            float top = rect.YMax();
            self->SetSizeDelta({self->SizeDelta().x, want});
            rect.y = top - want;
            rect.h = want;
            inner.y = rect.y + padding_.bottom;
            inner.h = want - padding_.top - padding_.bottom;
        }
    }
    // The alignment is read as row * 3 + column, so a 100-wide block in 300 starts at 0, 100 or
    // 200.
    int col = int(alignment_) % 3, row = int(alignment_) / 3;
    Vec2 origin{inner.x + (inner.w - block.x) * 0.5f * float(col),
                (inner.YMax()) - (inner.h - block.y) * 0.5f * float(row)};
    // Children are given positions relative to the container's top-left corner.
    Place(kids, rect, {origin.x - rect.x, rect.YMax() - origin.y});
}

void LayoutGroup::PutChild(RectTransform& child, RectF, Vec2 topLeft, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    Vec2 p = child.Pivot();
    child.SetSizeDelta(size);
    // The y axis flips here: top-left (10, 20), size (100, 40) and a centred pivot give (60, -40).
    child.SetAnchoredPosition({topLeft.x + size.x * p.x, -(topLeft.y + size.y * (1 - p.y))});
}

}  // namespace eng::ui
