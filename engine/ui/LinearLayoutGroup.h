#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng::ui {

/// Children in one row or one column with a fixed spacing, in child order.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    /// Stretches every child across the container (the width of a column, the height of a row).
    void SetControlChildCrossSize(bool on) { controlCross_ = on; }

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
    Vec2 Measure(const std::vector<RectTransform*>& children, RectF inner) override;
    void Place(const std::vector<RectTransform*>& children, RectF rect, Vec2 blockOrigin) override;

private:
    Vec2 ChildSize(const RectTransform& child, RectF inner) const;
    bool vertical_;
    float spacing_ = 0;
    bool controlCross_ = false;
    RectF inner_{};
};

/// Children stacked top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

/// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace eng::ui
