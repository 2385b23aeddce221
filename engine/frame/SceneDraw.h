#pragma once
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

/// Turns the running scene into a DrawList: the camera's background, the backdrop canvases
/// over the whole target, the world's sprites and particles through the camera (by sorting
/// order), then every other canvas on top (by its sorting order). World and canvases are laid
/// out on the game area and clipped to it. Backends only execute the list, so placement is the
/// same with and without a window.
class SceneDraw {
public:
    /// `camera` may be null (no world drawn). Without `includeUi` the canvases are left out
    /// (rendering a camera into an image). The game area is the whole target.
    static void Build(DrawList& out, int width, int height, const Camera* camera,
                      bool includeUi = true);
    /// The same with the game on `gameArea`, a rectangle of the target (a window wider or
    /// taller than the game's shape).
    static void Build(DrawList& out, int width, int height, RectF gameArea, const Camera* camera,
                      bool includeUi = true);

private:
    static void BuildWorld(DrawList& out, RectF area, int clip, const Camera& camera);
    static void BuildUi(DrawList& out, RectF area, int clip, bool backdrops);
};

}  // namespace eng
