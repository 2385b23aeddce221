/*
 * Stacks children along one axis, using one code path for rows and columns. Measure must run
 * before Place, because it stores the padded inner rectangle that Place sizes children against.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace eng::ui {

Vec2 LinearLayoutGroup::ChildSize(const RectTransform& child, RectF inner) const {
    Vec2 s = child.SizeDelta();
    // Only the local copy changes here; the child receives the stretched size through PutChild.
    if (controlCross_) (vertical_ ? s.x : s.y) = vertical_ ? inner.w : inner.h;
    return s;
}

Vec2 LinearLayoutGroup::Measure(const std::vector<RectTransform*>& kids, RectF inner) {
    inner_ = inner;
    float main = 0, cross = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vec2 s = ChildSize(*kids[i], inner);
        // No gap precedes the first child: heights 40, 60 and 50 with spacing 10 measure 170, and
        // Place puts their tops at 0, 50 and 120.
        main += (vertical_ ? s.y : s.x) + (i ? spacing_ : 0);
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    return vertical_ ? Vec2{cross, main} : Vec2{main, cross};
}

void LinearLayoutGroup::Place(const std::vector<RectTransform*>& kids, RectF rect, Vec2 origin) {
    int col = int(alignment_) % 3, row = int(alignment_) / 3;
    Vec2 block = Measure(kids, inner_);
    float at = 0;
    for (RectTransform* k : kids) {
        Vec2 s = ChildSize(*k, inner_);
        Vec2 topLeft;
        if (vertical_)  // each child is aligned across the column on its own
            topLeft = {origin.x + (block.x - s.x) * 0.5f * float(col), origin.y + at};
        else
            topLeft = {origin.x + at, origin.y + (block.y - s.y) * 0.5f * float(row)};
        PutChild(*k, rect, topLeft, s);
        at += (vertical_ ? s.y : s.x) + spacing_;
    }
}

}  // namespace eng::ui
