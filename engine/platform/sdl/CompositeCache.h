#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/gfx/PackedImage.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// A large rectangle of `image` whose every pixel is opaque (empty when its middle is not):
/// the rows through the middle, each as wide as its opaque run through the middle column.
SDL_Rect OpaqueInside(const PackedImage& image);

/// Sliced pictures (a panel's nine pieces) put together once per size and border scale into
/// one texture, so a panel costs one copy a frame instead of nine stretched ones
/// (`BM_GameSceneLargestBoardFrame`: the tutorial panel over the board). On the
/// software renderer each also knows the opaque rectangle of its inside, whose pixels hide
/// whatever lies under the panel.
class CompositeCache {
public:
    explicit CompositeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    CompositeCache(const CompositeCache&) = delete;
    CompositeCache& operator=(const CompositeCache&) = delete;

    /// The frame being drawn.
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    /// The sliced `sprite` put together at `width` x `height` and `borderScale`, made by
    /// `make` (which draws into the texture while it is the render target) the first time it
    /// is shown so; null when the renderer cannot draw into a texture now, or when the sprite
    /// is passing through sizes (it was shown at another new size in the frame before): an
    /// animated panel would otherwise make and keep a picture a frame.
    SDL_Texture* Get(const Sprite& sprite, int width, int height, float borderScale,
                     const std::function<void()>& make);
    /// The opaque rectangle of a made composite, in its own pixels (software renderer only;
    /// empty elsewhere, when there is none or when it is not made).
    SDL_Rect Inside(const Sprite& sprite, int width, int height, float borderScale) const;
    /// Whether that composite is made already.
    bool Has(const Sprite& sprite, int width, int height, float borderScale) const {
        return made_.count({sprite.Id(), width, height, borderScale}) > 0;
    }
    /// How many were ever made.
    std::uint64_t Made() const { return madeCount_; }
    /// Drops the composites of sprites that are gone.
    void DropGone();
    /// That, and composites not shown for a while.
    void Purge();
    /// Forgets them all (the renderer lost what was drawn into textures, or is changing).
    void Clear() { made_.clear(); }

private:
    using Key = std::tuple<std::uint64_t, int, int, float>;
    struct Assembled {
        TexturePtr texture;
        std::weak_ptr<const Sprite> owner;
        std::uint64_t lastUsed = 0;
        SDL_Rect inside{};  // opaque throughout
    };
    // The sizes a sprite was last shown at without a composite, and in which frame: a panel
    // that grows or shrinks through new sizes frame after frame is drawn in pieces meanwhile.
    struct Missed {
        std::uint64_t frame = 0;
        std::vector<Key> keys;    // in that frame
        std::vector<Key> before;  // in the frame before it
    };

    SDL_Renderer* renderer_;
    std::map<Key, Assembled> made_;
    std::unordered_map<std::uint64_t, Missed> missed_;
    std::uint64_t frame_ = 0;
    std::uint64_t madeCount_ = 0;
};

}  // namespace eng::sdl
