#pragma once
#include <functional>

#include "engine/core/Component.h"

/// Lays a screen's parts out again whenever the game area changes size: `apply` is called
/// with the area's width and height when the object is first enabled, and in the first
/// update after each change (before the frame is drawn).
class ShapeLayout : public eng::Component {
public:
    std::function<void(int width, int height)> apply;

    /// Applies the layout for the current size now.
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    unsigned generation_ = 0;
    bool applied_ = false;
};
