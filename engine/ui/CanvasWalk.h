#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Canvas;
class Graphic;

/// One visited UI object of a canvas, in draw order (parents before children, earlier
/// siblings before later ones). Only objects that draw or can be clicked are listed.
struct UiNode {
    GameObject* object = nullptr;
    const Graphic* graphic = nullptr;  ///< the enabled graphic on the object, if any
    UiDrawState state{};
    RectF clipRect{};  ///< where clicks may land: the screen, cut by scrolling areas
    bool catchesClicks = false;
};

/// The canvas' UI as drawn this frame: layout containers are applied on the way down, so
/// both the renderer and the click routing see the same rectangles.
struct CanvasWalk {
    std::vector<UiNode> nodes;
    std::vector<RectF> clips;

    /// Walks `canvas` for a screen of the given size.
    void Run(Canvas& canvas, int screenWidth, int screenHeight);
    /// Walks `canvas` laid out over `area`, a rectangle of a larger target (the game area of
    /// a window): rectangles are in target pixels and nothing reaches outside `area`.
    void Run(Canvas& canvas, RectF area);
};

}  // namespace eng::ui
