#pragma once

namespace eng {

/// Size of the drawable area in pixels, set by the backend (or a test).
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace eng
