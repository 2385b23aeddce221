#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/PackedImage.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// One texture of a picture too large for one (taller or wider than TextureStore::kTileSide):
/// the part `at` of the picture, in its own pixels.
struct TextureTile {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{};
};

/// A sprite's texture as drawn: its own pixel size, which for a scalable sprite may differ
/// from the sprite's layout size.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    /// The picture in tiles when it is too large for one texture (`texture` is the first);
    /// empty when `texture` holds it all.
    std::vector<TextureTile> tiles;
    /// No pixel is see-through: drawn at full alpha it can be copied without blending, which
    /// the software renderer does several times faster.
    bool opaque = false;
};

/// Whether the renderer draws in software (into a surface) rather than on the graphics card.
bool DrawsInSoftware(SDL_Renderer* renderer);

/// The sprites' pictures as textures, by sprite: an ordinary sprite's uploaded once, a
/// scalable sprite's at each of its few latest sizes (a window going back and forth between
/// two shapes paints nothing twice: `BM_ResizeDuringTheLargestBoard`). A sprite's textures go
/// once nothing owns the sprite, and a size not drawn for 600 frames goes at the purge.
class TextureStore {
public:
    /// The largest side of one texture; a larger picture is kept in tiles of at most this.
    static constexpr int kTileSide = 4096;

    explicit TextureStore(SDL_Renderer* renderer);
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    /// A texture holding `image` (straight alpha, linear filtering), uploaded as it is. On the
    /// software renderer it is a streaming texture, whose pixels the frame reads to copy them.
    static TexturePtr Upload(SDL_Renderer* renderer, const PackedImage& image);
    /// The same for the part `part` of `image`.
    static TexturePtr Upload(SDL_Renderer* renderer, const PackedImage& image, SDL_Rect part);

    /// The frame being drawn (sizes drawn in it are in use).
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    /// The texture of a sprite that is not scalable, uploaded the first time it is asked for.
    SpriteTexture Plain(const Sprite& sprite);
    /// Keeps `image` as the sprite's picture at its size (the least recently drawn of too many
    /// sizes goes) and gives its texture.
    SpriteTexture Add(const Sprite& sprite, PackedImage image);
    /// The sprite's picture nearest to `width` x `height`, now in use; `exact` says whether it
    /// is that size. None when the sprite has no picture.
    std::optional<SpriteTexture> Nearest(const Sprite& sprite, int width, int height, bool& exact);
    /// Whether the sprite has a picture of any size.
    bool Has(const Sprite& sprite) const;
    /// Whether it has one of exactly `width` x `height` (any picture, for an ordinary sprite).
    bool HasSize(const Sprite& sprite, int width, int height) const;
    /// Whether the sprite's picture has no transparent pixel (once it has a picture).
    bool IsOpaque(const Sprite& sprite) const;
    /// A white pixel, tinted for flat rectangles.
    SDL_Texture* White() const { return white_.get(); }
    /// Drops the pictures of sprites that are gone.
    void DropGone();
    /// That, and the sizes of a sprite not drawn for a while (the one drawn last stays).
    void Purge();
    void Clear() { entries_.clear(); }
    /// Whether the store holds a picture for this sprite id.
    bool Holds(std::uint64_t id) const { return entries_.count(id) > 0; }
    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Rendition {
        TexturePtr texture;
        // The rest of a picture larger than one texture; `texture` holds its first tile.
        std::vector<std::pair<TexturePtr, SDL_Rect>> more;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;  // frame number
    };
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        std::vector<Rendition> renditions;
    };
    static SpriteTexture Shown(const Rendition& r);
    Entry& EntryOf(const Sprite& sprite);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    TexturePtr white_;
    std::uint64_t uploads_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace eng::sdl
