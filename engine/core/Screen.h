#pragma once
#include "engine/core/Math.h"

namespace eng {

/// The window's drawable size in pixels (set by the backend or a test) and the game area
/// inside it. The game lays itself out on the game area: `Width` and `Height` are its size,
/// and pointer positions, cameras and canvases count from its top-left corner. With a game
/// shape set, the game area is the largest rectangle of that shape the window holds, centred;
/// the window's spare width (or height) shows only what is drawn as a backdrop.
class Screen {
public:
    /// A rectangle of whole pixels in the window, origin top-left.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Area&, const Area&) = default;
    };

    /// Width and height of the game area.
    static int Width();
    static int Height();
    /// Sets the window's drawable size; the game area follows.
    static void SetSize(int windowWidth, int windowHeight);
    static int WindowWidth();
    static int WindowHeight();
    /// The game area in window pixels.
    static Area GameArea();

    /// Width over height of the game area; 0 (the default) gives the game the whole window.
    static float GameShape();
    static void SetGameShape(float widthOverHeight);
    /// The game area of that shape in a window of the given size.
    static Area GameAreaFor(int windowWidth, int windowHeight, float widthOverHeight);

    /// Window pixels to game-area pixels (the backend turns pointer positions with it).
    static Vec2 WindowToGame(Vec2 windowPoint);
    /// Grows by one every time the game area's size changes, so that layouts made for one
    /// size can tell that they are stale.
    static unsigned Generation();
};

}  // namespace eng
