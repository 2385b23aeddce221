#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundData.h"
#include "engine/gfx/Image.h"

namespace artpreview {

/// Lays images out in rows on a checkered or flat backdrop, so transparency and edges show.
class ContactSheet {
public:
    ContactSheet(int width, eng::Rgba8 backdrop, bool checker = true)
        : width_(width), backdrop_(backdrop), checker_(checker) {}

    void Add(eng::Image img);
    /// Starts a new row even if the current one has room.
    void NewRow();
    eng::Image Render() const;

private:
    struct Placed {
        eng::Image img;
        int x, y;
    };
    static constexpr int kGap = 24;
    int width_;
    eng::Rgba8 backdrop_;
    bool checker_;
    int x_ = kGap, y_ = kGap, rowHeight_ = 0;
    std::vector<Placed> placed_;
};

/// Box-filters an image down by an integer factor (thumbnails of full-screen art).
eng::Image Downscale(const eng::Image& src, int factor);

bool SavePng(const eng::Image& img, const std::string& path);
bool SaveWav(const eng::SoundData& sound, const std::string& path);

}  // namespace artpreview
