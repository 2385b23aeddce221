#pragma once
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

/// Turns the running scene into a DrawList: the camera's background, the world's sprites and
/// particles through the camera (by sorting order), then every canvas on top (by its sorting
/// order). Backends only execute the list, so placement is the same with and without a window.
class SceneDraw {
public:
    /// `camera` may be null (no world drawn). Without `includeUi` the canvases are left out
    /// (rendering a camera into an image).
    static void Build(DrawList& out, int width, int height, const Camera* camera,
                      bool includeUi = true);
    static void BuildWorld(DrawList& out, int width, int height, const Camera& camera);
    static void BuildUi(DrawList& out, int width, int height);
};

}  // namespace eng
