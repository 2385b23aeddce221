#pragma once
// One-pixel black and white squares: any resampling blurs them to grey, only a 1:1 copy keeps
// them pure, so a test can tell a picture painted at its shown size from a scaled one.
#include "engine/gfx/Image.h"

inline constexpr eng::Rgba8 kInk{0, 0, 0, 255}, kPaper{255, 255, 255, 255};

inline eng::Image Checkerboard(int w, int h) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.At(x, y) = (x + y) % 2 ? kInk : kPaper;
    return img;
}
