#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/gfx/Image.h"

namespace art {

/// A colour with float channels in 0..1 and straight alpha; the art is mixed in this form and
/// rounded to eng::Rgba8 only when a pixel is written.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    /// From 0xRRGGBB, the way the palette is written down.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
                float(rgb & 0xff) / 255.f, alpha};
    }
    static constexpr Color White(float alpha = 1) { return {1, 1, 1, alpha}; }
    static constexpr Color Black(float alpha = 1) { return {0, 0, 0, alpha}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Mixes towards white by t (0 keeps the colour).
    constexpr Color Lighter(float t) const {
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    /// Mixes towards black by t, keeping a little saturation rather than going grey.
    constexpr Color Darker(float t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
    /// Rec. 709 luma of the gamma-encoded channels; good enough to pick light or dark ink.
    constexpr float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

    eng::Rgba8 ToRgba8() const {
        auto q = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        return {q(r), q(g), q(b), q(a)};
    }
    static constexpr Color From(eng::Rgba8 c) {
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    }
};

constexpr Color Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

}  // namespace art
