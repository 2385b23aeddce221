/*
 * Measure works out the block's size and stores the column count that Place divides by, so Measure
 * has to run first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng::ui {

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (columns_ > 0) return columns_;
    // Each cell but the last brings a gap, so one spacing is added before dividing: cells of 100
    // spaced by 10 in a width of 320 give 330 / 110 = 3.
    return std::max(1, int(std::floor((innerWidth + spacing_.x) / (cell_.x + spacing_.x))));
}

Vec2 GridLayoutGroup::Measure(const std::vector<RectTransform*>& kids, RectF inner) {
    usedColumns_ = ColumnsFor(inner.w);
    int n = int(kids.size());
    int cols = std::min(usedColumns_, std::max(n, 1));
    // Rounds up: 7 children in 3 columns take 3 rows.
    int rows = n ? (n + usedColumns_ - 1) / usedColumns_ : 0;
    return {cols * cell_.x + (cols - 1) * spacing_.x,
            rows ? rows * cell_.y + (rows - 1) * spacing_.y : 0};
}

void GridLayoutGroup::Place(const std::vector<RectTransform*>& kids, RectF rect, Vec2 origin) {
    for (std::size_t i = 0; i < kids.size(); ++i) {
        int c = int(i) % usedColumns_, r = int(i) / usedColumns_;
        PutChild(*kids[i], rect,
                 {origin.x + c * (cell_.x + spacing_.x), origin.y + r * (cell_.y + spacing_.y)},
                 cell_);
    }
}

}  // namespace eng::ui
