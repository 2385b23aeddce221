#pragma once
#include <cstdint>
#include <vector>

namespace eng {

/// An 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// A picture in memory: rows top to bottom, pixels left to right, straight alpha.
/// Art drawn in code lands here; the backend turns it into a texture once and caches it.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  // width * height entries

    Image() = default;
    Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    Rgba8& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Rgba8& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace eng
