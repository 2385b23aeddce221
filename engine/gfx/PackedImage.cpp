/*
 * Converts pictures between four separate colour bytes and one 32-bit word per pixel, without loss
 * either way.
 */
#include "engine/gfx/PackedImage.h"

namespace eng {

PackedImage Pack(const Image& image) {
    PackedImage out;
    out.width = image.width;
    out.height = image.height;
    out.argb.resize(image.pixels.size());
    std::uint32_t alphaAll = 0xffu;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba8 p = image.pixels[i];
        // The AND stays 0xff only while every alpha is 0xff; one 0xfe clears a bit for good.
        alphaAll &= p.a;
        // Red 0x12, green 0x34, blue 0x56 at full alpha give 0xff123456.
        out.argb[i] = std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 |
                      std::uint32_t(p.g) << 8 | std::uint32_t(p.b);
    }
    // A picture without pixels does not count as opaque.
    out.opaque = !image.pixels.empty() && alphaAll == 0xffu;
    return out;
}

Image Unpack(const PackedImage& packed) {
    Image out;
    out.width = packed.width;
    out.height = packed.height;
    out.pixels.resize(packed.argb.size());
    for (std::size_t i = 0; i < packed.argb.size(); ++i) {
        const std::uint32_t w = packed.argb[i];
        out.pixels[i] = {std::uint8_t(w >> 16), std::uint8_t(w >> 8), std::uint8_t(w),
                         std::uint8_t(w >> 24)};
    }
    return out;
}

}  // namespace eng
