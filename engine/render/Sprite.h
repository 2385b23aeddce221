#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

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

    /// Unique for the whole run; never 0.
    std::uint64_t Id() const { return id_; }
    const Image& Pixels() const { return *image_; }
    int Width() const { return image_->width; }
    int Height() const { return image_->height; }
    float PixelsPerUnit() const { return def_.pixelsPerUnit; }
    Vec2 Pivot() const { return def_.pivot; }
    const SpriteBorder& Border() const { return def_.border; }
    /// Size in world units at scale 1.
    Vec2 WorldSize() const;

    Sprite(std::shared_ptr<const Image> image, Def def, std::uint64_t id);

private:
    std::shared_ptr<const Image> image_;
    Def def_;
    std::uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
