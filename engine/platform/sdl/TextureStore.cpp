#include "engine/platform/sdl/TextureStore.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Errors.h"

namespace eng::sdl {
namespace {

// Sizes of one sprite kept at once, and how long an unused one is kept.
constexpr std::size_t kRenditionsKept = 3;
constexpr std::uint64_t kUnusedFrames = 600;

}  // namespace

bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TexturePtr TextureStore::Upload(SDL_Renderer* renderer, const PackedImage& image) {
    return Upload(renderer, image, {0, 0, image.width, image.height});
}

TexturePtr TextureStore::Upload(SDL_Renderer* renderer, const PackedImage& image, SDL_Rect part) {
    // ARGB8888 is what window surfaces and SDL_ttf use: the software renderer blends it on its
    // fast path, while any other layout falls back to a generic blitter several times slower.
    // The art is kept in that layout, so it goes up as it is. The software renderer keeps a
    // streaming texture's pixels in place of a static one's, and lets them be read, so the
    // frame can copy them itself (`BM_GameSceneLargestBoardFrame`); an accelerated one would
    // keep a second copy of them.
    const int access =
        DrawsInSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, part.w, part.h));
    if (!t)
        throw EngineError("could not make a texture of " + std::to_string(part.w) + "x" +
                          std::to_string(part.h) + ": " + SDL_GetError());
    const std::size_t first = std::size_t(part.y) * std::size_t(image.width) + std::size_t(part.x);
    SDL_UpdateTexture(t.get(), nullptr, image.argb.data() + first, image.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = Upload(renderer, Pack(Image(1, 1, {255, 255, 255, 255})));
    SDL_SetTextureScaleMode(white_.get(), SDL_ScaleModeNearest);
}

SpriteTexture TextureStore::Shown(const Rendition& r) {
    SpriteTexture shown{r.texture.get(), r.width, r.height, {}, r.opaque};
    if (!r.more.empty()) {
        int tw = 0, th = 0;
        SDL_QueryTexture(r.texture.get(), nullptr, nullptr, &tw, &th);
        shown.tiles.push_back({r.texture.get(), {0, 0, tw, th}});
        for (const auto& [texture, at] : r.more) shown.tiles.push_back({texture.get(), at});
    }
    return shown;
}

TextureStore::Entry& TextureStore::EntryOf(const Sprite& sprite) {
    Entry& e = entries_[sprite.Id()];
    if (e.owner.expired()) e.owner = sprite.weak_from_this();
    return e;
}

SpriteTexture TextureStore::Add(const Sprite& sprite, PackedImage image) {
    Entry& e = EntryOf(sprite);
    Rendition r;
    r.width = image.width;
    r.height = image.height;
    r.opaque = image.opaque;
    r.lastUsed = frame_;
    for (int y = 0; y < image.height; y += kTileSide)
        for (int x = 0; x < image.width; x += kTileSide) {
            const SDL_Rect at{x, y, std::min(kTileSide, image.width - x),
                              std::min(kTileSide, image.height - y)};
            TexturePtr t = Upload(renderer_, image, at);
            if (!r.texture)
                r.texture = std::move(t);
            else
                r.more.emplace_back(std::move(t), at);
        }
    ++uploads_;
    if (e.renditions.size() >= kRenditionsKept) {
        auto oldest = std::min_element(
            e.renditions.begin(), e.renditions.end(),
            [](const Rendition& a, const Rendition& b) { return a.lastUsed < b.lastUsed; });
        e.renditions.erase(oldest);
    }
    e.renditions.push_back(std::move(r));
    return Shown(e.renditions.back());
}

SpriteTexture TextureStore::Plain(const Sprite& sprite) {
    auto it = entries_.find(sprite.Id());
    if (it == entries_.end() || it->second.renditions.empty()) {
        SpriteTexture t = Add(sprite, Pack(sprite.Pixels()));
        // The texture holds the picture now; a deferred sprite can draw it again if asked.
        sprite.ReleasePixels();
        return t;
    }
    return Shown(it->second.renditions.front());
}

std::optional<SpriteTexture> TextureStore::Nearest(const Sprite& sprite, int width, int height,
                                                   bool& exact) {
    auto it = entries_.find(sprite.Id());
    if (it == entries_.end()) return std::nullopt;
    Rendition* nearest = nullptr;
    int nearestGap = 0;
    for (Rendition& r : it->second.renditions) {
        const int gap = std::abs(r.width - width) + std::abs(r.height - height);
        if (!nearest || gap < nearestGap) nearest = &r, nearestGap = gap;
    }
    if (!nearest) return std::nullopt;
    exact = nearestGap == 0;
    nearest->lastUsed = frame_;
    return Shown(*nearest);
}

bool TextureStore::Has(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && !it->second.renditions.empty();
}

bool TextureStore::HasSize(const Sprite& sprite, int width, int height) const {
    auto it = entries_.find(sprite.Id());
    if (it == entries_.end() || it->second.renditions.empty()) return false;
    if (!sprite.Scalable()) return true;
    return std::any_of(it->second.renditions.begin(), it->second.renditions.end(),
                       [&](const Rendition& r) { return r.width == width && r.height == height; });
}

bool TextureStore::IsOpaque(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && !it->second.renditions.empty() &&
           it->second.renditions.back().opaque;
}

void TextureStore::DropGone() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

void TextureStore::Purge() {
    DropGone();
    // Sizes the screen has left behind: the one drawn last always stays.
    for (auto& [id, e] : entries_) {
        if (e.renditions.size() < 2) continue;
        std::uint64_t newest = 0;
        for (const Rendition& r : e.renditions) newest = std::max(newest, r.lastUsed);
        std::erase_if(e.renditions, [&](const Rendition& r) {
            return r.lastUsed != newest && r.lastUsed + kUnusedFrames < frame_;
        });
    }
}

}  // namespace eng::sdl
