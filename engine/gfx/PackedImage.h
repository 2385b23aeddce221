#pragma once
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"

namespace eng {

/// A picture in the layout the renderer uploads: one 32-bit word per pixel holding
/// 0xAARRGGBB (straight alpha), rows top to bottom. Art is painted once and kept in this form
/// (in the art cache too), so no upload converts it again.
struct PackedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // width * height words
    /// No pixel is see-through: the renderer can copy it without blending.
    bool opaque = false;

    bool Empty() const { return width <= 0 || height <= 0; }
};

/// The same pixels packed; `opaque` is worked out on the way.
PackedImage Pack(const Image& image);
/// Back to one Rgba8 per pixel (pixels read back by tools and tests).
Image Unpack(const PackedImage& packed);

}  // namespace eng
