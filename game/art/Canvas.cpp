/*
 * Sets up bands, fills and composites whole pixel rows, and computes the corners of polygons and
 * stars. Clear overwrites pixels, while Draw blends them through Put. Both convert between picture
 * rows and band rows with firstRow_, so the same calls give matching pixels in a band and in a
 * full canvas.
 */
#include "game/art/Canvas.h"

#include <algorithm>
#include <vector>

namespace art {

Canvas Canvas::Band(eng::Image& picture, int firstRow, int rows) {
    Canvas cv(eng::Image{});
    cv.band_ = &picture;
    cv.width_ = picture.width;
    cv.rows_ = rows;
    cv.fullHeight_ = picture.height;
    cv.firstRow_ = firstRow;
    return cv;
}

void Canvas::Clear(const Paint& paint) {
    if (paint.IsOpaqueSolid()) {
        // The rows lie end to end, so a single run of width_ * rows_ pixels covers them.
        std::fill(Row(0), Row(0) + std::size_t(width_) * std::size_t(rows_),
                  paint.At(0, 0).ToRgba8());
        return;
    }
    for (int y = 0; y < rows_; ++y) {
        eng::Rgba8* row = Row(y);
        const float py = float(y + firstRow_) + 0.5f;
        if (paint.ConstantAlongRows()) {
            std::fill(row, row + width_, paint.At(0, py).ToRgba8());
            continue;
        }
        for (int x = 0; x < width_; ++x) row[x] = paint.At(float(x) + 0.5f, py).ToRgba8();
    }
}

void Canvas::Draw(const eng::Image& src, int x, int y, float alpha) {
    // For a band starting at row 256, an image at y = 250 gets y = -6, so sy0 skips its first 6
    // rows.
    y -= firstRow_;
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(src.width, width_ - x), sy1 = std::min(src.height, rows_ - y);
    for (int sy = sy0; sy < sy1; ++sy) {
        const eng::Rgba8* in = &src.At(0, sy);
        eng::Rgba8* out = Row(sy + y);
        for (int sx = sx0; sx < sx1; ++sx) {
            const eng::Rgba8 c = in[sx];
            if (c.a == 0) continue;
            Put(out[sx + x], Color::From(c), alpha, Blend::Over);
        }
    }
}

std::vector<V2> RegularPolygon(V2 c, float r, int n, float rotation) {
    std::vector<V2> pts;
    pts.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        float a = rotation - kPi / 2 + 2 * kPi * float(i) / float(n);
        pts.push_back(c + V2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

std::vector<V2> StarPoints(V2 c, float rOuter, float rInner, int n, float rotation) {
    std::vector<V2> pts;
    pts.reserve(std::size_t(2 * n));
    for (int i = 0; i < 2 * n; ++i) {
        // With n = 5 the 10 corners are 36 degrees apart, even ones outer and odd ones inner.
        float a = rotation - kPi / 2 + kPi * float(i) / float(n);
        pts.push_back(c + V2{std::cos(a), std::sin(a)} * (i % 2 ? rInner : rOuter));
    }
    return pts;
}

}  // namespace art
