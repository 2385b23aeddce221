/*
 * Packs images into rows of a fixed-width sheet, and shrinks images and writes PNG and WAV files
 * for the preview tool. Add and NewRow only record places and move a cursor; Render works out the
 * sheet's height from that cursor and draws what was placed, so images added after it are not in
 * its result.
 */
#include "ContactSheet.h"

#include <cstdio>
#include <fstream>

#include "engine/platform/sdl/PngFile.h"
#include "game/art/Canvas.h"

namespace artpreview {

// Wraps when the image and its right gap would pass the sheet's width, but not at the start of a
// row, so an image wider than the sheet is still placed. On a 1400 sheet, 128-pixel images step by
// 152: the ninth ends at 1392 with its gap and the tenth wraps.
void ContactSheet::Add(eng::Image img) {
    if (x_ + img.width + kGap > width_ && x_ > kGap) NewRow();
    placed_.push_back({std::move(img), x_, y_});
    // The image has been moved from by now, so its size is read from the stored copy.
    x_ += placed_.back().img.width + kGap;
    rowHeight_ = std::max(rowHeight_, placed_.back().img.height);
}

void ContactSheet::NewRow() {
    y_ += rowHeight_ + kGap;
    x_ = kGap;
    rowHeight_ = 0;
}

eng::Image ContactSheet::Render() const {
    const int h = y_ + rowHeight_ + kGap;
    art::Canvas cv(width_, h);
    eng::Image& img = const_cast<eng::Image&>(cv.Image());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < width_; ++x) {
            eng::Rgba8 c = backdrop_;
            if (checker_ && ((x / 16 + y / 16) & 1)) {
                c.r = std::uint8_t(c.r * 0.88f);
                c.g = std::uint8_t(c.g * 0.88f);
                c.b = std::uint8_t(c.b * 0.88f);
            }
            img.At(x, y) = c;
        }
    }
    for (const Placed& p : placed_) cv.Draw(p.img, p.x, p.y);
    return std::move(cv).Take();
}

// Colours are weighted by alpha, so transparent pixels don't tint the edges. Leftover columns and
// rows that don't fill an f by f block are dropped, and f must be at least 1.
eng::Image Downscale(const eng::Image& src, int f) {
    eng::Image out(src.width / f, src.height / f);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < f; ++j) {
                for (int i = 0; i < f; ++i) {
                    const eng::Rgba8 c = src.At(x * f + i, y * f + j);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // A fully transparent block has no colour to average, and dividing by its zero alpha
            // sum would be undefined.
            if (a)
                out.At(x, y) = {std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a),
                                std::uint8_t(a / unsigned(f * f))};
        }
    }
    return out;
}

bool SavePng(const eng::Image& img, const std::string& path) {
    return eng::sdl::PngFile::Save(img, path);
}

bool SaveWav(const eng::SoundData& sound, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(sound.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36, so 1000
    // samples give 2036.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(sound.sampleRate));
    u32(std::uint32_t(sound.sampleRate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(sound.samples.data()), std::streamsize(bytes));
    return bool(f);
}

}  // namespace artpreview
