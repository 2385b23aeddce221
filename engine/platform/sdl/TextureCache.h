#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/gfx/PackedImage.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// One texture of a picture too large for one (taller or wider than TextureCache::kTileSide):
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

/// The textures of the sprites on screen, made the first time a sprite is drawn and dropped
/// once nothing owns the sprite any more.
///
/// A scalable sprite (Sprite::CreateScalable) gets a texture painted at the pixels it takes on
/// the screen, so it is copied 1:1 instead of being shrunk every frame. The first time one is
/// drawn it is painted at once at that size. When it is later shown at another size and that
/// size is asked for again within two frames (at rest after a resize, or a window going back
/// and forth between two shapes; never a size an animation passes through), it is painted
/// again on a worker thread while the picture it has is drawn scaled; the new texture is used
/// from the frame after it is ready. Each sprite keeps its few latest sizes (a window that goes
/// back and forth between two shapes paints nothing twice).
/// Whether the renderer draws in software (into a surface) rather than on the graphics card.
bool DrawsInSoftware(SDL_Renderer* renderer);

/// A large rectangle of `image` whose every pixel is opaque (empty when its middle is not):
/// the rows through the middle, each as wide as its opaque run through the middle column.
SDL_Rect OpaqueInside(const PackedImage& image);

class TextureCache {
public:
    /// The largest side of one texture; a larger picture is kept in tiles of at most this.
    static constexpr int kTileSide = 4096;
    explicit TextureCache(SDL_Renderer* renderer);
    /// Asks the painting still under way to stop and waits for it.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Call once per frame before drawing: takes in the pictures painted since, and hands
    /// waiting repaints to a worker. True when a new picture arrived since the last call (here
    /// or in FinishPainting), so a frame that looks unchanged must still be drawn.
    bool BeginFrame();
    /// Call instead of drawing when the frame is not drawn because it would look the same:
    /// what the last drawn frame showed scaled is still on screen, and still waits for its
    /// size to settle.
    void StillFrame();
    /// The texture to draw `sprite` with when it takes `width` x `height` pixels on screen (its
    /// whole picture at that scale). Other sprites ignore the size.
    SpriteTexture Get(const Sprite& sprite, int width, int height);
    /// The texture at the sprite's own size.
    SpriteTexture Get(const Sprite& sprite) { return Get(sprite, sprite.Width(), sprite.Height()); }
    /// A sliced picture put together at one size (its pieces copied into one texture), so a
    /// panel is one copy a frame instead of nine stretched ones. Made by `make`, which draws
    /// into the texture while it is the render target, the first time this sprite is shown
    /// at this size and border scale; null when the renderer cannot draw into a texture, or
    /// when the sprite is passing through sizes (it was shown at another new size in the
    /// frame before): an animated panel would otherwise make and keep a picture a frame.
    SDL_Texture* Composite(const Sprite& sprite, int width, int height, float borderScale,
                           const std::function<void()>& make);
    /// The rectangle of a put-together picture that has no see-through pixel (a panel's
    /// inside), in its own pixels, when it has been made at that size; known on the software
    /// renderer only, empty elsewhere or when there is none.
    SDL_Rect CompositeInside(const Sprite& sprite, int width, int height, float borderScale) const;
    /// Whether that composite is made already.
    bool HasComposite(const Sprite& sprite, int width, int height, float borderScale) const {
        return composites_.count({sprite.Id(), width, height, borderScale}) > 0;
    }
    /// Forgets the composites (the renderer lost what was drawn into textures).
    void ForgetComposites() { composites_.clear(); }
    /// A scalable sprite shown for the first time, and the size it is shown at.
    struct FirstShow {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;
    };
    /// Paints, side by side on the machine's cores, the pictures of scalable sprites that have
    /// none yet (a screen shown for the first time), so that Get finds them ready.
    void PaintFirstShows(const std::vector<FirstShow>& shows);
    /// Readies the picture of a sprite that the frame hides (under a cover over the whole
    /// screen) for when it shows: a scalable sprite with no picture yet is painted at this size
    /// on a worker, any other sprite is uploaded now. A sprite that already has a picture is
    /// left to Get. Call StartPainting once the frame's hidden sprites are all asked for.
    void Prepare(const Sprite& sprite, int width, int height);
    /// Hands what waits to be painted to a worker now rather than at the next BeginFrame.
    void StartPainting() { StartBatch(); }
    /// Whether the sprite has a texture of any size.
    bool Has(const Sprite& sprite) const;
    /// Whether the sprite has its texture for `width` x `height` on screen (a scalable
    /// sprite: painted at that size; any other: uploaded).
    bool HasSize(const Sprite& sprite, int width, int height) const;
    /// Whether the sprite has no texture yet but is being painted on a worker: drawing it
    /// waits for that rather than paint it twice.
    bool Underway(const Sprite& sprite) const;
    /// Whether the sprite's picture has no transparent pixel (once it has a texture).
    bool IsOpaque(const Sprite& sprite) const;
    /// A white pixel, tinted for flat rectangles.
    SDL_Texture* White() const { return white_.get(); }
    /// Frees the textures of sprites that are gone, and sizes not drawn for a while.
    void Purge();
    /// Drops the pictures of sprites and panels that are gone.
    void DropGone();
    /// Forgets everything (the renderer is about to change).
    void Clear();
    std::size_t Size() const { return entries_.size(); }
    /// How many textures were ever made (the tests check sprites are uploaded once).
    std::uint64_t Uploads() const { return uploads_; }
    /// Whether repaints are waiting or being painted.
    bool Painting() const { return !queue_.empty() || batch_.Started(); }
    /// The same, leaving out a batch handed to a worker in this frame.
    bool PaintingFromEarlierFrames() const {
        return !queue_.empty() || (batch_.Started() && batchFrame_ != frame_);
    }
    /// Blocks until the repaints asked for so far are painted, then takes them in (tests, and
    /// a screenshot that must show the finished picture).
    void FinishPainting();
    /// Blocks until the batch on a worker is painted, leaving it for the next BeginFrame.
    void WaitForPainting() const;

    /// A texture holding `image` (straight alpha, linear filtering), uploaded as it is. On the
    /// software renderer it is a streaming texture, whose pixels the frame reads to copy them.
    static TexturePtr Upload(SDL_Renderer* renderer, const PackedImage& image);
    /// The same for the part `part` of `image`.
    static TexturePtr Upload(SDL_Renderer* renderer, const PackedImage& image, SDL_Rect part);

private:
    struct Rendition {
        TexturePtr texture;
        // The rest of a picture larger than one texture; `texture` holds its first tile.
        std::vector<std::pair<TexturePtr, SDL_Rect>> more;
        int width = 0, height = 0;
        bool opaque = false;
        std::uint64_t lastUsed = 0;  // frame number
    };
    // A size the sprite was drawn at, and for how many frames in a row.
    struct WantedSize {
        int width = 0, height = 0;
        std::uint64_t frame = 0;
        int streak = 0;
    };
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        std::vector<Rendition> renditions;
        std::vector<WantedSize> wants;
        bool repainting = false;  // a repaint is queued or under way
    };
    struct Order {
        std::uint64_t sprite = 0;
        int width = 0, height = 0;
        Sprite::PaintJob job;
    };
    struct Painted {
        std::vector<PackedImage> images;  // by order; empty where the job failed or stopped
        std::vector<std::string> failures;
    };

    SpriteTexture Add(Entry& e, PackedImage image);
    static SpriteTexture Shown(const Rendition& r);
    void NoteWant(Entry& e, int width, int height);
    // The sprite is drawn at a size it has no picture of: repaint it once that size settles.
    void Want(Entry& e, const Sprite& sprite, int width, int height);
    void StartBatch();
    void TakeBatch(Painted painted);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    TexturePtr white_;
    std::uint64_t uploads_ = 0;
    std::uint64_t frame_ = 0;
    bool arrived_ = false;  // a repainted picture came in since the last BeginFrame
    // Sprites the last drawn frame showed at a size they had no picture of.
    struct Provisional {
        std::uint64_t sprite = 0;
        int width = 0, height = 0;
    };
    std::vector<Provisional> provisional_;
    std::uint64_t provisionalFrame_ = 0;
    std::vector<Order> queue_;     // repaints waiting for the next batch
    std::vector<Order> painting_;  // the batch under way (its jobs moved out)
    struct Assembled {
        TexturePtr texture;
        std::weak_ptr<const Sprite> owner;
        std::uint64_t lastUsed = 0;
        SDL_Rect inside{};  // opaque throughout
    };
    using CompositeKey = std::tuple<std::uint64_t, int, int, float>;
    std::map<CompositeKey, Assembled> composites_;
    // The sizes a sprite was last shown at without a composite, and in which frame: a panel
    // that grows or shrinks through new sizes frame after frame is drawn in pieces meanwhile.
    struct Missed {
        std::uint64_t frame = 0;
        std::vector<CompositeKey> keys;    // in that frame
        std::vector<CompositeKey> before;  // in the frame before it
    };
    std::unordered_map<std::uint64_t, Missed> missed_;
    BackgroundTask<Painted> batch_;
    std::uint64_t batchFrame_ = 0;  // the frame it was handed over in
};

}  // namespace eng::sdl
