#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// One texture per sprite, made the first time the sprite is drawn and dropped once nothing
/// owns the sprite any more.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);

    SDL_Texture* Get(const Sprite& sprite);
    /// Whether the sprite's picture has no transparent pixel: drawn at full alpha it can be
    /// copied without blending, which the software renderer does several times faster.
    bool IsOpaque(const Sprite& sprite) const;
    /// A white pixel, tinted for flat rectangles.
    SDL_Texture* White() const { return white_.get(); }
    /// Frees the textures of sprites that are gone.
    void Purge();
    /// Forgets everything (the renderer is about to change).
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }
    /// How many textures were ever made (the tests check sprites are uploaded once).
    std::uint64_t Uploads() const { return uploads_; }

    /// A texture holding `image` (straight alpha, linear filtering).
    static TexturePtr Upload(SDL_Renderer* renderer, const Image& image);

private:
    struct Entry {
        TexturePtr texture;
        std::weak_ptr<const Sprite> owner;
        bool opaque = false;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    TexturePtr white_;
    std::uint64_t uploads_ = 0;
};

}  // namespace eng::sdl
