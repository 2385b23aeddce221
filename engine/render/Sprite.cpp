#include "engine/render/Sprite.h"

#include <atomic>

#include "engine/core/Errors.h"

namespace eng {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Sprite::Sprite(std::shared_ptr<const Image> image, Def def, std::uint64_t id)
    : image_(std::move(image)), def_(def), id_(id) {}

SpritePtr Sprite::Create(std::shared_ptr<const Image> image, Def def) {
    if (!image || image->Empty()) throw EngineError("Sprite::Create: the picture is empty");
    if (def.pixelsPerUnit <= 0)
        throw EngineError("Sprite::Create: pixels per unit must be positive");
    return std::make_shared<const Sprite>(std::move(image), def, g_nextId++);
}

SpritePtr Sprite::Create(Image image, Def def) {
    return Create(std::make_shared<const Image>(std::move(image)), def);
}

Vec2 Sprite::WorldSize() const {
    return {float(Width()) / def_.pixelsPerUnit, float(Height()) / def_.pixelsPerUnit};
}

}  // namespace eng
