#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng::ui {

/// Children in cells of one size, row by row from the top-left corner.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize() const { return cell_; }
    void SetCellSize(Vec2 s) { cell_ = s; }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 s) { spacing_ = s; }
    /// A fixed number of columns; 0 fits as many as the width allows.
    void SetColumnCount(int n) { columns_ = n; }
    /// The columns used for the given inner width.
    int ColumnsFor(float innerWidth) const;

protected:
    Vec2 Measure(const std::vector<RectTransform*>& children, RectF inner) override;
    void Place(const std::vector<RectTransform*>& children, RectF rect, Vec2 blockOrigin) override;

private:
    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    int columns_ = 0;
    int usedColumns_ = 1;
};

}  // namespace eng::ui
