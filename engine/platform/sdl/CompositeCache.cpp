#include "engine/platform/sdl/CompositeCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/sdl/TextureStore.h"

namespace eng::sdl {
namespace {

// A composite not shown for this many frames goes at the purge (a panel that changed size).
constexpr std::uint64_t kUnusedFrames = 600;

}  // namespace

SDL_Rect OpaqueInside(const PackedImage& image) {
    const int w = image.width, h = image.height, cx = w / 2;
    if (image.Empty()) return {};
    const auto opaque = [&](int x, int y) {
        return image.argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] >> 24 == 255;
    };
    // Each row's opaque run through the middle column, over the rows around the middle one
    // where that column is opaque.
    int top = h / 2, bottom = h / 2;
    if (!opaque(cx, top)) return {};
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom + 1 < h && opaque(cx, bottom + 1)) ++bottom;
    std::vector<int> left(static_cast<std::size_t>(h)), right(static_cast<std::size_t>(h));
    for (int y = top; y <= bottom; ++y) {
        int l = cx, r = cx;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r + 1 < w && opaque(r + 1, y)) ++r;
        left[std::size_t(y)] = l;
        right[std::size_t(y)] = r;
    }
    // Rounded corners make the end rows short: leave out as many as gives the most area.
    SDL_Rect best{};
    const int rows = bottom - top + 1, step = std::max(1, rows / 64);
    for (int cut = 0; 2 * cut < rows; cut += step) {
        int l = 0, r = w - 1;
        for (int y = top + cut; y <= bottom - cut; ++y) {
            l = std::max(l, left[std::size_t(y)]);
            r = std::min(r, right[std::size_t(y)]);
        }
        const SDL_Rect rect{l, top + cut, r - l + 1, rows - 2 * cut};
        if (r >= l && rect.w * rect.h > best.w * best.h) best = rect;
    }
    return best;
}

SDL_Texture* CompositeCache::Get(const Sprite& sprite, int width, int height, float borderScale,
                                 const std::function<void()>& make) {
    const Key key = std::make_tuple(sprite.Id(), width, height, borderScale);
    auto it = made_.find(key);
    if (it == made_.end()) {
        // Drawing into a texture while another one is the target (a camera rendered into a
        // picture) would lose that target's own clip and viewport: not worth it for a one-off.
        if (width <= 0 || height <= 0 || width > TextureStore::kTileSide ||
            height > TextureStore::kTileSide || SDL_GetRenderTarget(renderer_))
            return nullptr;
        Missed& m = missed_[sprite.Id()];
        if (m.frame != frame_) {
            m.before = m.frame + 1 == frame_ ? std::move(m.keys) : std::vector<Key>{};
            m.keys.clear();
            m.frame = frame_;
        }
        m.keys.push_back(key);
        // Shown at a new size in the frame before too, and not at this one: still moving.
        if (!m.before.empty() && std::find(m.before.begin(), m.before.end(), key) == m.before.end())
            return nullptr;
        TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height));
        if (!t || SDL_SetRenderTarget(renderer_, t.get()) != 0) return nullptr;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        make();
        SDL_Rect inside{};
        if (DrawsInSoftware(renderer_)) {
            // Put together, the picture moves into a texture whose pixels the frame can copy
            // itself (see TextureStore::Upload); the same pixels. Its opaque inside hides what
            // lies under it (`BM_GameSceneLargestBoardFrame`, the tutorial panel).
            PackedImage made{width, height,
                             std::vector<std::uint32_t>(std::size_t(width) * height)};
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, made.argb.data(),
                                     width * 4) == 0) {
                SDL_SetRenderTarget(renderer_, nullptr);
                t.reset();  // one copy of the panel's pixels less at a time
                t = TextureStore::Upload(renderer_, made);
                inside = OpaqueInside(made);
            }
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        ++madeCount_;
        it = made_.emplace(key, Assembled{std::move(t), sprite.weak_from_this(), 0, inside}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

SDL_Rect CompositeCache::Inside(const Sprite& sprite, int width, int height,
                                float borderScale) const {
    auto it = made_.find(std::make_tuple(sprite.Id(), width, height, borderScale));
    return it == made_.end() ? SDL_Rect{} : it->second.inside;
}

void CompositeCache::DropGone() {
    std::erase_if(made_, [](const auto& kv) { return kv.second.owner.expired(); });
}

void CompositeCache::Purge() {
    std::erase_if(made_, [this](const auto& kv) {
        return kv.second.owner.expired() || kv.second.lastUsed + kUnusedFrames < frame_;
    });
    std::erase_if(missed_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
}

}  // namespace eng::sdl
