#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/gfx/Image.h"

/// Pixel measurements shared by the art tests.
namespace artprobe {

struct Lab {
    double l, a, b;
};

/// sRGB to CIELAB (D65), for colour distances that follow what people see.
inline Lab ToLab(eng::Rgba8 c) {
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// CIE76 colour difference; about 2 is just noticeable, above 20 reads as another colour.
inline double DeltaE(eng::Rgba8 p, eng::Rgba8 q) {
    const Lab a = ToLab(p), b = ToLab(q);
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) +
                     (a.b - b.b) * (a.b - b.b));
}

/// Share of pixels with alpha above `threshold`.
inline double Coverage(const eng::Image& img, int threshold = 127) {
    std::size_t n = 0;
    for (const eng::Rgba8& p : img.pixels) n += p.a > threshold;
    return img.pixels.empty() ? 0 : double(n) / double(img.pixels.size());
}

/// Mean absolute difference of all channels, 0..255; images must be the same size.
inline double MeanDifference(const eng::Image& x, const eng::Image& y) {
    double sum = 0;
    for (std::size_t i = 0; i < x.pixels.size(); ++i) {
        const eng::Rgba8 p = x.pixels[i], q = y.pixels[i];
        sum +=
            std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    return x.pixels.empty() ? 0 : sum / (4.0 * double(x.pixels.size()));
}

/// Highest alpha on the outermost ring of pixels: art that fits its size stays clear of it.
inline int EdgeAlpha(const eng::Image& img) {
    int m = 0;
    for (int x = 0; x < img.width; ++x)
        m = std::max({m, int(img.At(x, 0).a), int(img.At(x, img.height - 1).a)});
    for (int y = 0; y < img.height; ++y)
        m = std::max({m, int(img.At(0, y).a), int(img.At(img.width - 1, y).a)});
    return m;
}

}  // namespace artprobe
