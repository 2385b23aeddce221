#include "engine/platform/sdl/TextureCache.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Jobs.h"

namespace eng::sdl {
namespace {

// A picture is painted at the pixels it takes, in tiles where one texture would be too
// large (a background that covers a 2160 x 3840 window with room to spare is 4301 pixels
// tall; stretched from a smaller one, it cost a big window 50 ms a frame:
// `BM_GameSceneLargestBoardFrame`). Nothing on a screen needs more than this on a side.
constexpr int kMaxSide = 16384;

int Side(int v) {
    return std::clamp(v, 1, kMaxSide);
}

}  // namespace

bool TextureCache::BeginFrame() {
    ++frame_;
    store_.SetFrame(frame_);
    repaints_.SetFrame(frame_);
    composites_.SetFrame(frame_);
    if (repaints_.TakeIn()) arrived_ = true;
    StartPainting();
    return std::exchange(arrived_, false);
}

SpriteTexture TextureCache::Get(const Sprite& sprite, int width, int height) {
    if (!sprite.Scalable()) return store_.Plain(sprite);
    width = Side(width);
    height = Side(height);
    // Readied on a worker while it was hidden and not in yet: wait for it rather than paint
    // the same picture a second time here.
    if (Underway(sprite)) FinishPainting();
    bool exact = false;
    std::optional<SpriteTexture> nearest = store_.Nearest(sprite, width, height, exact);
    // Nothing to show yet: painting now is the only way not to show a hole.
    if (!nearest) return store_.Add(sprite, sprite.PaintAt(width, height)());
    if (!exact) repaints_.ShownScaled(sprite, width, height);
    return std::move(*nearest);
}

bool TextureCache::HasSize(const Sprite& sprite, int width, int height) const {
    return store_.HasSize(sprite, Side(width), Side(height));
}

void TextureCache::Prepare(const Sprite& sprite, int width, int height) {
    if (!sprite.Scalable()) {
        store_.Plain(sprite);
        return;
    }
    if (store_.Has(sprite)) return;
    repaints_.QueueFirst(sprite, Side(width), Side(height));
}

void TextureCache::StartPainting() {
    // Pictures of sprites that are gone (the scene before this one, under the cover) go
    // before new ones are painted, not at the next purge: the two scenes' art is never held
    // at once.
    if (repaints_.Queued()) DropGone();
    repaints_.Start();
}

void TextureCache::PaintFirstShows(const std::vector<FirstShow>& shows) {
    std::vector<Sprite::PaintJob> jobs;
    for (const FirstShow& s : shows)
        jobs.push_back(s.sprite->PaintAt(Side(s.width), Side(s.height)));
    std::vector<PackedImage> images(jobs.size());
    // A picture that fails here is painted again by Get, which reports the failure.
    Jobs::ParallelFor(jobs.size(), [&](std::size_t i) {
        try {
            images[i] = jobs[i]();
        } catch (const std::exception&) {
        }
    });
    for (std::size_t i = 0; i < shows.size(); ++i)
        if (!images[i].Empty() && !store_.Has(*shows[i].sprite))
            store_.Add(*shows[i].sprite, std::move(images[i]));
}

void TextureCache::FinishPainting() {
    while (repaints_.Painting()) {
        StartPainting();
        repaints_.Wait();
        if (repaints_.TakeIn()) arrived_ = true;
    }
}

void TextureCache::DropGone() {
    store_.DropGone();
    repaints_.DropGone();
    composites_.DropGone();
}

void TextureCache::Purge() {
    store_.Purge();
    repaints_.DropGone();
    composites_.Purge();
}

void TextureCache::Clear() {
    store_.Clear();
    repaints_.Clear();
    composites_.Clear();
    // Paints under way land in no sprite and are dropped when they come in.
}

}  // namespace eng::sdl
