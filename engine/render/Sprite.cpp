/*
 * Builds sprites around a finished picture or around a function that draws one when its pixels are
 * first read. The factories check their input, take the next id and construct; whether make_ is
 * set then decides how the pixel methods behave. Pixels fills image_ under draw_ and ReleasePixels
 * empties it again, while PaintAt makes separate pictures and leaves image_ alone.
 */
#include "engine/render/Sprite.h"

#include <atomic>
#include <string>

#include "engine/core/Errors.h"

namespace eng {
namespace {
// Starts at 1 because 0 stands for no sprite in a frame signature.
std::atomic<std::uint64_t> g_nextId{1};
}

// The size is read from image_, not from the parameter, which the move has emptied; this relies on
// image_ being declared before width_ and height_.
Sprite::Sprite(std::shared_ptr<const Image> image, Def def, std::uint64_t id)
    : image_(std::move(image)),
      width_(image_->width),
      height_(image_->height),
      def_(def),
      id_(id) {}

Sprite::Sprite(int width, int height, std::function<Image()> make, Def def, std::uint64_t id)
    : make_(std::move(make)), width_(width), height_(height), def_(def), id_(id) {}

const Image& Sprite::Pixels() const {
    if (make_) {
        std::lock_guard lock(draw_);
        if (!image_) {
            // Nothing is stored if make_ throws or the size is wrong, so the next call tries
            // again.
            Image image = make_();
            // Layout was decided from the promised size, so another size would misplace it.
            if (image.width != width_ || image.height != height_)
                throw EngineError("Sprite: deferred picture is " + std::to_string(image.width) +
                                  "x" + std::to_string(image.height) + ", promised " +
                                  std::to_string(width_) + "x" + std::to_string(height_));
            image_ = std::make_shared<const Image>(std::move(image));
            drawn_.store(true, std::memory_order_release);
        }
    }
    // The reference is used after the lock is gone and holds only until ReleasePixels drops the
    // picture.
    return *image_;
}

void Sprite::ReleasePixels() const {
    if (!make_) return;
    std::lock_guard lock(draw_);
    // drawn_ stays set, so Drawn still reports true while no picture is held.
    image_.reset();
}

bool Sprite::HoldsPixels() const {
    if (!make_) return true;
    std::lock_guard lock(draw_);
    return image_ != nullptr;
}

SpritePtr Sprite::Create(std::shared_ptr<const Image> image, Def def) {
    if (!image || image->Empty()) throw EngineError("Sprite::Create: the picture is empty");
    if (def.pixelsPerUnit <= 0)
        throw EngineError("Sprite::Create: pixels per unit must be positive");
    return std::make_shared<const Sprite>(std::move(image), def, g_nextId++);
}

SpritePtr Sprite::CreateDeferred(int width, int height, std::function<Image()> make, Def def) {
    // With an empty make the sprite would pass for an ordinary one, and Pixels would dereference a
    // null image_.
    if (width <= 0 || height <= 0 || !make)
        throw EngineError("Sprite::CreateDeferred: needs a size and a way to draw");
    if (def.pixelsPerUnit <= 0)
        throw EngineError("Sprite::CreateDeferred: pixels per unit must be positive");
    return std::make_shared<const Sprite>(width, height, std::move(make), def, g_nextId++);
}

SpritePtr Sprite::Create(Image image, Def def) {
    return Create(std::make_shared<const Image>(std::move(image)), def);
}

SpritePtr Sprite::CreateScalable(int width, int height, Painter paint, Def def) {
    if (!paint) throw EngineError("Sprite::CreateScalable: needs a way to paint");
    // The picture at its layout size is what Pixels() hands out, painted like any other.
    auto make = [paint, width, height] { return Unpack(paint(width, height)()); };
    auto sprite = std::const_pointer_cast<Sprite>(CreateDeferred(width, height, make, def));
    sprite->painter_ = std::move(paint);
    return sprite;
}

Sprite::PaintJob Sprite::PaintAt(int width, int height) const {
    if (!painter_) return {};
    if (width <= 0 || height <= 0)
        throw EngineError("Sprite::PaintAt: " + std::to_string(width) + "x" +
                          std::to_string(height) + " is no size to paint at");
    PaintJob job = painter_(width, height);
    // The painter has already run on the calling thread; this wrapper captures the job and the
    // size but not the sprite, so it can outlive it.
    return [job = std::move(job), width, height] {
        PackedImage image = job();
        if (image.width != width || image.height != height)
            throw EngineError("Sprite: painted picture is " + std::to_string(image.width) + "x" +
                              std::to_string(image.height) + ", asked for " +
                              std::to_string(width) + "x" + std::to_string(height));
        return image;
    };
}

Vec2 Sprite::WorldSize() const {
    return {float(Width()) / def_.pixelsPerUnit, float(Height()) / def_.pixelsPerUnit};
}

}  // namespace eng
