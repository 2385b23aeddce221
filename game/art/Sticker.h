#pragma once
#include "game/art/Canvas.h"
#include "game/art/Palette.h"

namespace art {

/// The house style of icons: a soft drop shadow, a dark rounded outline, a gradient body and a
/// gloss on the upper half. Sizes are fractions of the icon size so every icon scales alike.
struct StickerStyle {
    Color outline = ui::kInk;
    float outline_width = 0.05f;  ///< of the icon size
    float shadow_alpha = 0.28f;
    float gloss_alpha = 0.35f;
};

/// Paints one shape in the sticker style; `size` is the icon's edge length in pixels.
template <class Sdf>
void Sticker(Canvas& cv, const Sdf& shape, Box area, const Paint& body, float size,
             const StickerStyle& style = {}) {
    const float ow = style.outline_width * size;
    auto outer = [&](V2 p) { return shape(p) - ow; };
    cv.Shadow(outer, area.Grown(ow), {0, 0.035f * size}, 0.05f * size,
              Color::Black(style.shadow_alpha));
    cv.Fill(outer, area.Grown(ow), style.outline);
    cv.Fill(shape, area, body);
    if (style.gloss_alpha > 0) {
        // Light from above: brighten the upper part of the body only.
        cv.Fill(
            [&](V2 p) { return std::max(shape(p) + 0.04f * size, p.y - (area.y0 + area.y1) / 2); },
            area,
            Paint::Linear({0, area.y0}, {0, (area.y0 + area.y1) / 2},
                          {{0, Color::White(style.gloss_alpha)}, {1, Color::White(0.03f)}}),
            std::max(1.f, 0.02f * size), Blend::Atop);
    }
}

/// A vertical gradient from `light` at the top of `area` to `dark` at its bottom.
inline Paint Down(Box area, Color light, Color dark) {
    return Paint::Linear({0, area.y0}, {0, area.y1}, {{0, light}, {1, dark}});
}

}  // namespace art
