#pragma once
#include "engine/core/Math.h"

namespace eng {

/// The window's drawable size in pixels (set by the backend or a test) and the game area
/// inside it. The game lays itself out on the game area: `Width` and `Height` are its size,
/// and pointer positions, cameras and canvases count from its top-left corner. The game area
/// is the window less its safe-area insets (a phone's notch and rounded corners: zero on the
/// desktop). With a game shape set, it is the largest rectangle of that shape the safe area
/// holds, centred; the window's spare room shows only what is drawn as a backdrop.
class Screen {
public:
    /// A rectangle of whole pixels in the window, origin top-left.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Area&, const Area&) = default;
    };
    /// Pixels at each edge of the window that the platform keeps for itself.
    struct Insets {
        int top = 0, right = 0, bottom = 0, left = 0;
        friend bool operator==(const Insets&, const Insets&) = default;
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
    /// And inside the given safe-area insets.
    static Area GameAreaFor(int windowWidth, int windowHeight, float widthOverHeight,
                            Insets insets);

    /// The safe-area insets in window pixels; the platform sets them (a browser from its
    /// safe-area insets, whenever they change). Negative values count as zero, and insets
    /// that leave no room are cut so that at least one pixel remains.
    static Insets SafeArea();
    static void SetSafeArea(Insets insets);

    /// Window pixels to game-area pixels (the backend turns pointer positions with it).
    static Vec2 WindowToGame(Vec2 windowPoint);
    /// Grows by one every time the game area's size changes, so that layouts made for one
    /// size can tell that they are stale.
    static unsigned Generation();
};

}  // namespace eng
