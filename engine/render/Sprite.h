#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Math.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PackedImage.h"

namespace eng {

/// Pixel margins of a picture that keep their size when it is stretched (panel frames).
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

/// A picture ready to draw: a shared eng::Image with how many of its pixels make one world unit
/// and where its pivot lies (0..1, origin bottom-left). Sprites are immutable once made; the
/// backend turns each one into a texture once, keyed by Id(), and drops the texture when the
/// last owner lets the sprite go.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    /// Paints one picture and needs nothing else, so any thread may run it.
    using PaintJob = std::function<PackedImage()>;
    /// Makes the job that paints a scalable sprite at `width` x `height` pixels. It is called
    /// on the main thread (it may read the running app, for its art cache); the job it returns
    /// may run on a worker.
    using Painter = std::function<PaintJob(int width, int height)>;

    struct Def {
        float pixelsPerUnit = 100;
        Vec2 pivot{0.5f, 0.5f};
        SpriteBorder border{};
    };

    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Image> image, Def def);
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Image> image) {
        return Create(std::move(image), Def{});
    }
    /// Takes the picture by value (art drawn in code is usually made for one sprite).
    static std::shared_ptr<const Sprite> Create(Image image, Def def);
    static std::shared_ptr<const Sprite> Create(Image image) {
        return Create(std::move(image), Def{});
    }
    /// A sprite of a known size whose picture `make` draws the first time anything reads its
    /// pixels (in practice: the first frame that shows it), so screens built ahead of time cost
    /// no drawing until they appear. `make` must return exactly `width` x `height` pixels; it
    /// runs at most once, and the sprite behaves as if made from its picture from then on.
    static std::shared_ptr<const Sprite> CreateDeferred(int width, int height,
                                                        std::function<Image()> make, Def def);
    static std::shared_ptr<const Sprite> CreateDeferred(int width, int height,
                                                        std::function<Image()> make) {
        return CreateDeferred(width, height, std::move(make), Def{});
    }

    /// A deferred sprite whose art can be painted at any size: the renderer paints it at the
    /// pixels it takes on the screen instead of shrinking or stretching one picture. `width` x
    /// `height` is its size for layout (pixels per unit, borders and source rectangles count
    /// in it); a picture painted at another size shows the same art scaled, and the painter
    /// must return exactly the size it is asked for.
    static std::shared_ptr<const Sprite> CreateScalable(int width, int height, Painter paint,
                                                        Def def);
    static std::shared_ptr<const Sprite> CreateScalable(int width, int height, Painter paint) {
        return CreateScalable(width, height, std::move(paint), Def{});
    }
    /// Whether the sprite paints itself at the size it is shown at.
    bool Scalable() const { return painter_ != nullptr; }
    /// The job that paints this scalable sprite at `width` x `height` (see Painter); its result
    /// is checked to be that size. Null for any other sprite.
    PaintJob PaintAt(int width, int height) const;

    /// Unique for the whole run; never 0.
    std::uint64_t Id() const { return id_; }
    /// The picture; for a deferred sprite, the first call draws it (and the first call after
    /// ReleasePixels draws it again).
    const Image& Pixels() const;
    /// Whether the picture has been drawn (always, unless deferred and never read).
    bool Drawn() const { return !make_ || drawn_.load(std::memory_order_acquire); }
    /// Lets a deferred sprite's picture go once the renderer holds its own copy (a texture);
    /// reading the pixels later draws it again. Ordinary sprites keep theirs (they could not
    /// make it again). Call it only on the thread that reads the pixels.
    void ReleasePixels() const;
    /// Whether the picture is held in memory now.
    bool HoldsPixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    float PixelsPerUnit() const { return def_.pixelsPerUnit; }
    Vec2 Pivot() const { return def_.pivot; }
    const SpriteBorder& Border() const { return def_.border; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const;

    Sprite(std::shared_ptr<const Image> image, Def def, std::uint64_t id);
    Sprite(int width, int height, std::function<Image()> make, Def def, std::uint64_t id);

private:
    // A deferred sprite fills image_ under draw_ when it is read and empty; Drawn() reads the
    // flag without the lock.
    mutable std::shared_ptr<const Image> image_;
    std::function<Image()> make_;
    Painter painter_;
    mutable std::mutex draw_;
    mutable std::atomic<bool> drawn_{false};
    int width_ = 0, height_ = 0;
    Def def_;
    std::uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
