#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/platform/sdl/TextureStore.h"
#include "engine/render/Sprite.h"

namespace eng::sdl {

/// When scalable sprites are painted again at a new size, on workers, into a TextureStore.
///
/// A sprite shown at a size it has no picture of is drawn with the nearest picture, scaled,
/// and noted. Once that size is asked for again within two frames (a size at rest after a
/// resize, or a window going back and forth between two shapes; never a size an animation
/// passes through), it is queued; the queue goes to the workers as one batch, and the
/// pictures are taken into the store at the start of a later frame
/// (`BM_ResizeDuringTheLargestBoard`: a resize paints each size once, off the frame).
/// A sprite hidden under a cover is queued at once for its first picture
/// (`BM_MenuBuildingFrame_FirstStart`: the menu's art is painted under the closing cover, not
/// in the frame that first shows it).
class RepaintScheduler {
public:
    explicit RepaintScheduler(TextureStore& store) : store_(store) {}
    /// Asks the painting still under way to stop.
    ~RepaintScheduler() { batch_.RequestStop(); }
    RepaintScheduler(const RepaintScheduler&) = delete;
    RepaintScheduler& operator=(const RepaintScheduler&) = delete;

    /// The frame being drawn.
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    /// The frame showed `sprite` at `width` x `height`, with another size of its picture:
    /// repaint it at that size once the size settles.
    void ShownScaled(const Sprite& sprite, int width, int height);
    /// The frame is not drawn (it would look the same): what the last drawn frame showed
    /// scaled is still on screen, and still waits for its size to settle.
    void StillFrame();
    /// Queues the first picture of a sprite that has none, unless one is queued or under way.
    void QueueFirst(const Sprite& sprite, int width, int height);
    /// Whether a picture of the sprite is queued or being painted.
    bool Underway(const Sprite& sprite) const;
    /// Hands what is queued to the workers, unless a batch is still under way.
    void Start();
    /// Takes the finished batch into the store; true when a new picture arrived.
    bool TakeIn();
    /// Blocks until the batch on a worker is painted, leaving it for TakeIn.
    void Wait() const { batch_.Wait(); }
    /// Whether repaints are queued or being painted.
    bool Painting() const { return !queue_.empty() || batch_.Started(); }
    /// Whether some are queued (a Start would hand them over).
    bool Queued() const { return !queue_.empty() && !batch_.Started(); }
    /// The same as Painting, leaving out a batch handed to a worker in this frame.
    bool PaintingFromEarlierFrames() const {
        return !queue_.empty() || (batch_.Started() && batchFrame_ != frame_);
    }
    /// How many sprites have a first picture on the way and none in the store.
    std::size_t FirstPicturesUnderway() const;
    /// Forgets the sprites that are gone.
    void DropGone();
    /// Forgets every sprite: pictures under way land nowhere.
    void Clear() { sprites_.clear(); }

private:
    // A size the sprite was drawn at, and for how many frames in a row.
    struct WantedSize {
        int width = 0, height = 0;
        std::uint64_t frame = 0;
        int streak = 0;
    };
    struct Wanted {
        std::weak_ptr<const Sprite> owner;
        std::vector<WantedSize> wants;
        bool underway = false;  // a repaint is queued or being painted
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

    Wanted& WantedOf(const Sprite& sprite);
    void NoteWant(Wanted& w, int width, int height);
    void Want(Wanted& w, const Sprite& sprite, int width, int height);

    TextureStore& store_;
    std::unordered_map<std::uint64_t, Wanted> sprites_;
    std::uint64_t frame_ = 0;
    // Sprites the last drawn frame showed at a size they had no picture of.
    struct Provisional {
        std::uint64_t sprite = 0;
        int width = 0, height = 0;
    };
    std::vector<Provisional> provisional_;
    std::uint64_t provisionalFrame_ = 0;
    std::vector<Order> queue_;     // waiting for the next batch
    std::vector<Order> painting_;  // the batch under way (its jobs moved out)
    BackgroundTask<Painted> batch_;
    std::uint64_t batchFrame_ = 0;  // the frame it was handed over in
};

}  // namespace eng::sdl
