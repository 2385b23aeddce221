#include "game/art/Canvas.h"

#include <algorithm>
#include <vector>

namespace art {

Canvas Canvas::Band(int w, int fullHeight, int firstRow, int rows) {
    Canvas cv(w, rows);
    cv.fullHeight_ = fullHeight;
    cv.firstRow_ = firstRow;
    return cv;
}

void Canvas::Clear(const Paint& paint) {
    if (paint.IsOpaqueSolid()) {
        std::fill(img_.pixels.begin(), img_.pixels.end(), paint.At(0, 0).ToRgba8());
        return;
    }
    for (int y = 0; y < img_.height; ++y) {
        eng::Rgba8* row = &img_.At(0, y);
        const float py = float(y + firstRow_) + 0.5f;
        if (paint.ConstantAlongRows()) {
            std::fill(row, row + img_.width, paint.At(0, py).ToRgba8());
            continue;
        }
        for (int x = 0; x < img_.width; ++x) row[x] = paint.At(float(x) + 0.5f, py).ToRgba8();
    }
}

void Canvas::Draw(const eng::Image& src, int x, int y, float alpha) {
    y -= firstRow_;
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(src.width, img_.width - x),
              sy1 = std::min(src.height, img_.height - y);
    for (int sy = sy0; sy < sy1; ++sy) {
        const eng::Rgba8* in = &src.At(0, sy);
        eng::Rgba8* out = &img_.At(0, sy + y);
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
        float a = rotation - kPi / 2 + kPi * float(i) / float(n);
        pts.push_back(c + V2{std::cos(a), std::sin(a)} * (i % 2 ? rInner : rOuter));
    }
    return pts;
}

}  // namespace art
