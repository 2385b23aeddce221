#include "engine/platform/sdl/TextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Errors.h"

namespace eng::sdl {

TexturePtr TextureCache::Upload(SDL_Renderer* renderer, const Image& image) {
    // ARGB8888 is what window surfaces and SDL_ttf use: the software renderer blends it on its
    // fast path, while any other layout falls back to a generic blitter several times slower.
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   image.width, image.height));
    if (!t) throw EngineError(std::string("could not make a texture: ") + SDL_GetError());
    std::vector<Uint32> argb(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(t.get(), nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = Upload(renderer, Image(1, 1, {255, 255, 255, 255}));
    SDL_SetTextureScaleMode(white_.get(), SDL_ScaleModeNearest);
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    auto it = entries_.find(sprite.Id());
    if (it != entries_.end()) return it->second.texture.get();
    const auto& px = sprite.Pixels().pixels;
    bool opaque = std::all_of(px.begin(), px.end(), [](const Rgba8& p) { return p.a == 255; });
    Entry e{Upload(renderer_, sprite.Pixels()), sprite.weak_from_this(), opaque};
    ++uploads_;
    // The texture holds the picture now; a deferred sprite can draw it again if asked.
    sprite.ReleasePixels();
    SDL_Texture* raw = e.texture.get();
    entries_.emplace(sprite.Id(), std::move(e));
    return raw;
}

bool TextureCache::IsOpaque(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && it->second.opaque;
}

void TextureCache::Purge() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace eng::sdl
