#pragma once
#include <cmath>

#include "engine/gfx/Image.h"
#include "game/art/Color.h"
#include "game/art/Paint.h"
#include "game/art/Sdf.h"

namespace art {

/// How a fill meets what is already on the canvas.
enum class Blend {
    Over,   ///< ordinary painting on top
    Atop,   ///< paints only where the canvas already has colour, keeping its alpha (shading)
    Erase,  ///< removes coverage (cut-outs)
};

/// A small anti-aliased rasteriser over an eng::Image. Shapes are signed distance functions
/// (see Sdf.h) evaluated at pixel centres within a caller-given box, so a shape costs only
/// the pixels it can touch.
class Canvas {
public:
    Canvas(int w, int h) : img_(w, h), width_(w), rows_(h), fullHeight_(h) {}
    explicit Canvas(eng::Image img)
        : img_(std::move(img)), width_(img_.width), rows_(img_.height), fullHeight_(img_.height) {}
    /// A canvas that draws only rows [firstRow, firstRow + rows) of `picture`, in place.
    /// Drawing calls take picture coordinates, so several bands of one picture can replay
    /// the same calls on different threads (see PaintInBands). The picture must outlive the
    /// band; Image() and Take() of a band are empty.
    static Canvas Band(eng::Image& picture, int firstRow, int rows);

    /// Size of the whole picture, which for a band is more than it draws.
    int Width() const { return width_; }
    int Height() const { return fullHeight_; }
    const eng::Image& Image() const { return img_; }
    eng::Image Take() && { return std::move(img_); }
    Box Bounds() const { return {0, 0, float(width_), float(fullHeight_)}; }

    /// Replaces every pixel with the paint, without blending (backdrops).
    void Clear(const Paint& paint);

    /// Fills where `sdf(p) < 0`. `soft` is the width of the edge ramp in pixels: 1 gives a crisp
    /// anti-aliased edge, larger values give glows and soft shadows.
    template <class Sdf>
    void Fill(const Sdf& sdf, Box area, const Paint& paint, float soft = 1.f,
              Blend blend = Blend::Over) {
        const float s = std::max(soft, 1e-3f), half = 0.5f * s;
        area = area.Grown(half + 1);
        const int x0 = std::max(0, int(std::floor(area.x0)));
        const int y0 = std::max(firstRow_, int(std::floor(area.y0)));
        const int x1 = std::min(width_, int(std::ceil(area.x1)));
        const int y1 = std::min(firstRow_ + rows_, int(std::ceil(area.y1)));
        // Work in 8 x 8 tiles and skip a tile when the field at its centre says the shape is
        // far away. The margin allows fields that change up to twice as fast as true distance
        // (the polar gear, scaled ellipses).
        constexpr int kTile = 8;
        const float skip = half + 2.f * 0.7072f * kTile;
        for (int ty = y0; ty < y1; ty += kTile) {
            const int tyEnd = std::min(ty + kTile, y1);
            for (int tx = x0; tx < x1; tx += kTile) {
                const int txEnd = std::min(tx + kTile, x1);
                if (sdf(V2{0.5f * float(tx + txEnd), 0.5f * float(ty + tyEnd)}) >= skip) continue;
                for (int y = ty; y < tyEnd; ++y) {
                    eng::Rgba8* row = Row(y - firstRow_);
                    const float py = float(y) + 0.5f;
                    for (int x = tx; x < txEnd; ++x) {
                        const float px = float(x) + 0.5f;
                        const float d = sdf(V2{px, py});
                        if (d >= half) continue;
                        float cov = 0.5f - d / s;
                        if (cov <= 0.f) continue;
                        if (cov > 1.f) cov = 1.f;
                        if (s > 1.f) cov = cov * cov * (3.f - 2.f * cov);
                        Put(row[x], paint.At(px, py), cov, blend);
                    }
                }
            }
        }
    }

    /// Strokes the edge of a shape: a band of `width` centred on the zero line.
    template <class Sdf>
    void Stroke(const Sdf& sdf, Box area, float width, const Paint& paint,
                Blend blend = Blend::Over) {
        const float h = 0.5f * width;
        Fill([&](V2 p) { return std::abs(sdf(p)) - h; }, area.Grown(h), paint, 1.f, blend);
    }

    /// A soft shadow (or glow, with a light colour) of the shape, moved by `offset`.
    template <class Sdf>
    void Shadow(const Sdf& sdf, Box area, V2 offset, float blur, Color color, float spread = 0) {
        Fill([&](V2 p) { return sdf(p - offset) - spread; }, area.Moved(offset).Grown(spread),
             color, std::max(blur, 1.f));
    }

    /// Composites another image with its top-left corner at (x, y).
    void Draw(const eng::Image& src, int x, int y, float alpha = 1.f);

    static void Put(eng::Rgba8& d, Color s, float cov, Blend blend) {
        const float sa = s.a * cov;
        if (sa <= 0.f) return;
        constexpr float k255 = 1.f / 255.f;
        switch (blend) {
            case Blend::Over: {
                if (sa >= 0.999f) {
                    d = Color{s.r, s.g, s.b, 1}.ToRgba8();
                    return;
                }
                if (d.a == 255) {  // opaque backdrop: no division needed
                    const float keep = (1 - sa) * k255;
                    d.r = std::uint8_t(s.r * sa * 255.f + float(d.r) * keep * 255.f + 0.5f);
                    d.g = std::uint8_t(s.g * sa * 255.f + float(d.g) * keep * 255.f + 0.5f);
                    d.b = std::uint8_t(s.b * sa * 255.f + float(d.b) * keep * 255.f + 0.5f);
                    return;
                }
                const float da = float(d.a) * k255, keep = da * (1 - sa), oa = sa + keep;
                const float inv = 1.f / oa;
                d = Color{(s.r * sa + float(d.r) * k255 * keep) * inv,
                          (s.g * sa + float(d.g) * k255 * keep) * inv,
                          (s.b * sa + float(d.b) * k255 * keep) * inv, oa}
                        .ToRgba8();
                return;
            }
            case Blend::Atop: {
                if (d.a == 0) return;
                const float keep = 1 - sa;
                const std::uint8_t a = d.a;
                d = Color{s.r * sa + float(d.r) * k255 * keep, s.g * sa + float(d.g) * k255 * keep,
                          s.b * sa + float(d.b) * k255 * keep, 1}
                        .ToRgba8();
                d.a = a;
                return;
            }
            case Blend::Erase:
                d.a = std::uint8_t(float(d.a) * (1 - sa) + 0.5f);
                return;
        }
    }

private:
    /// Row `y` of the rows this canvas draws, counted from its first.
    eng::Rgba8* Row(int y) {
        eng::Image& pixels = band_ ? *band_ : img_;
        return pixels.pixels.data() +
               (std::size_t(y) + std::size_t(band_ ? firstRow_ : 0)) * std::size_t(width_);
    }

    eng::Image img_;              // a band's stays empty: it draws into band_
    eng::Image* band_ = nullptr;  // the picture a band draws into
    int width_ = 0;
    int rows_ = 0;  // rows drawn, from firstRow_
    int fullHeight_ = 0;
    int firstRow_ = 0;
};

}  // namespace art
