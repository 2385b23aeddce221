#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng::ui {

/// Where and how a UI node is drawn this frame, worked out by the canvas walk.
struct UiDrawState {
    RectF screenRect;      ///< the node's rectangle in screen pixels, animation included
    float pixelsPerUnit;   ///< screen pixels per canvas unit without animation scale
    float animationScale;  ///< the node's accumulated Transform scale (panel pop-ins)
    float alpha;           ///< product of the CanvasGroup alphas above the node
    Color tint;            ///< state tint of a Button on the node (pressed, disabled)
    int clip;              ///< clip rectangle index in the draw list, or -1
};

/// Base of every UI element that draws: a colour and whether it catches pointer clicks.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) {
        if (c == color_) return;
        color_ = c;
        ColorChanged();
    }
    void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }
    /// Whether a click on this graphic stops here (and goes to a Button on it or above it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Whether the graphic is drawn over the whole window instead of its own rectangle: a
    /// veil behind a panel dims the bands around the game area too. Clicks still land only
    /// on its rectangle, and inside a scrolling area it keeps to its rectangle.
    bool CoversWindow() const { return coversWindow_; }
    void SetCoversWindow(bool on) { coversWindow_ = on; }

    /// Appends this frame's commands for the graphic.
    virtual void Emit(DrawList& out, const UiDrawState& state) const = 0;

protected:
    virtual void ColorChanged() {}
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool coversWindow_ = false;
};

}  // namespace eng::ui
