#pragma once
// One-pixel black and white squares: any resampling blurs them to grey, only a 1:1 copy keeps
// them pure, so a test can tell a picture painted at its shown size from a scaled one.
#include "engine/gfx/Image.h"
#include "platform_sdl/SdlFixture.h"

inline constexpr eng::Rgba8 kInk{0, 0, 0, 255}, kPaper{255, 255, 255, 255};

inline eng::Image Checkerboard(int w, int h) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.At(x, y) = (x + y) % 2 ? kInk : kPaper;
    return img;
}

/// Whether the 6 x 7 pixels around (x, y) of `img` are the checkerboard, copied 1:1.
inline bool CrispCheckerboardAt(const eng::Image& img, int x, int y) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx < 3; ++dx) {
            const eng::Rgba8 a = img.At(x + dx, y + dy), b = img.At(x + 1 + dx, y + dy);
            if (!((Near(a, kInk) && Near(b, kPaper)) || (Near(a, kPaper) && Near(b, kInk))))
                return false;
        }
    return true;
}
