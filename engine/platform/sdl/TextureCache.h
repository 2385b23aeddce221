#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/CompositeCache.h"
#include "engine/platform/sdl/RepaintScheduler.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/TextureStore.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// The textures a frame draws with: the sprites' pictures (TextureStore), the repaints of
/// scalable sprites at new sizes (RepaintScheduler) and the panels put together
/// (CompositeCache), kept in step frame by frame.
///
/// A scalable sprite (Sprite::CreateScalable) gets a texture painted at the pixels it takes on
/// the screen, so it is copied 1:1 instead of being shrunk every frame. The first time one is
/// drawn it is painted at once at that size; at another size later it is drawn scaled from
/// the picture it has until the scheduler has it painted again (see RepaintScheduler).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer)
        : store_(renderer), repaints_(store_), composites_(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Call once per frame before drawing: takes in the pictures painted since, and hands
    /// waiting repaints to a worker. True when a new picture arrived since the last call (here
    /// or in FinishPainting), so a frame that looks unchanged must still be drawn.
    bool BeginFrame();
    /// Call instead of drawing when the frame is not drawn because it would look the same.
    void StillFrame() { repaints_.StillFrame(); }
    /// The texture to draw `sprite` with when it takes `width` x `height` pixels on screen (its
    /// whole picture at that scale). Other sprites ignore the size.
    SpriteTexture Get(const Sprite& sprite, int width, int height);
    /// The texture at the sprite's own size.
    SpriteTexture Get(const Sprite& sprite) { return Get(sprite, sprite.Width(), sprite.Height()); }
    /// A scalable sprite shown for the first time, and the size it is shown at.
    struct FirstShow {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;
    };
    /// Paints, side by side on the machine's cores, the pictures of scalable sprites that have
    /// none yet (a screen shown for the first time), so that Get finds them ready
    /// (`BM_MenuBuildingFrame_FirstStart`).
    void PaintFirstShows(const std::vector<FirstShow>& shows);
    /// Readies the picture of a sprite that the frame hides (under a cover over the whole
    /// screen) for when it shows: a scalable sprite with no picture yet is painted at this size
    /// on a worker, any other sprite is uploaded now. A sprite that already has a picture is
    /// left to Get. Call StartPainting once the frame's hidden sprites are all asked for.
    void Prepare(const Sprite& sprite, int width, int height);
    /// Hands what waits to be painted to a worker now rather than at the next BeginFrame.
    void StartPainting();
    /// Whether the sprite has no picture yet but is being painted on a worker: drawing it
    /// waits for that rather than paint it twice.
    bool Underway(const Sprite& sprite) const {
        return !store_.Has(sprite) && repaints_.Underway(sprite);
    }
    /// Whether the sprite has its picture for `width` x `height` on screen (a scalable
    /// sprite: painted at that size; any other: uploaded).
    bool HasSize(const Sprite& sprite, int width, int height) const;
    /// Blocks until the repaints asked for so far are painted, then takes them in (tests, and
    /// a screenshot that must show the finished picture).
    void FinishPainting();
    /// Frees the textures of sprites that are gone, and sizes not drawn for a while.
    void Purge();
    /// Forgets everything (the renderer is about to change).
    void Clear();
    /// How many sprites have a picture, or their first one on the way.
    std::size_t Size() const { return store_.Size() + repaints_.FirstPicturesUnderway(); }
    /// How many textures were ever made (the tests check sprites are uploaded once).
    std::uint64_t Uploads() const { return store_.Uploads() + composites_.Made(); }

    TextureStore& Store() { return store_; }
    const TextureStore& Store() const { return store_; }
    const RepaintScheduler& Repaints() const { return repaints_; }
    CompositeCache& Composites() { return composites_; }

private:
    // Drops what belongs to sprites that are gone.
    void DropGone();

    TextureStore store_;
    RepaintScheduler repaints_;
    CompositeCache composites_;
    std::uint64_t frame_ = 0;
    bool arrived_ = false;  // a repainted picture came in since the last BeginFrame
};

}  // namespace eng::sdl
