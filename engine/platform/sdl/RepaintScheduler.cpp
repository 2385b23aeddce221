/*
 * Counts, per sprite id, the frames that asked for a size, and turns a settled size into a paint
 * order. Orders move from `queue_` to `painting_` when a batch starts and leave when its results
 * are taken in; the `underway` flag spans that way and holds back a second order. Streaks are
 * measured in `frame_`, so it must be set before a frame's requests.
 */
#include "engine/platform/sdl/RepaintScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

// A size asked for this many frames in a row is where the sprite has come to rest.
constexpr int kSettledFrames = 2;
constexpr std::size_t kWantsKept = 4;

}  // namespace

// A fresh entry has an expired owner, so the same test fills it in. The weak pointer needs a
// sprite held by a shared_ptr; without one TakeIn finds no owner and drops the picture.
RepaintScheduler::Wanted& RepaintScheduler::WantedOf(const Sprite& sprite) {
    Wanted& w = sprites_[sprite.Id()];
    if (w.owner.expired()) w.owner = sprite.weak_from_this();
    return w;
}

// Seen at frames 10 and 12, a size reaches streak 2; at 10 and 13 it is back to 1.
void RepaintScheduler::NoteWant(Wanted& w, int width, int height) {
    auto it = std::find_if(w.wants.begin(), w.wants.end(), [&](const WantedSize& s) {
        return s.width == width && s.height == height;
    });
    if (it == w.wants.end()) {
        // Drops the size noted first, streak and all, even if it was seen lately.
        if (w.wants.size() >= kWantsKept) w.wants.erase(w.wants.begin());
        w.wants.push_back({width, height, frame_, 1});
        return;
    }
    // A sprite drawn twice in one frame counts once, or it would look settled at once.
    if (it->frame == frame_) return;
    // Seen again within two frames: at rest, or going back and forth between two shapes;
    // a size an animation passes through is not seen again.
    it->streak = it->frame + 2 >= frame_ ? it->streak + 1 : 1;
    it->frame = frame_;
}

void RepaintScheduler::Want(Wanted& w, const Sprite& sprite, int width, int height) {
    NoteWant(w, width, height);
    const bool settled = std::any_of(w.wants.begin(), w.wants.end(), [&](const WantedSize& s) {
        return s.width == width && s.height == height && s.streak >= kSettledFrames;
    });
    // A size that settles while another order is out is not queued here; its streak stands, so a
    // later request can queue it.
    if (settled && !w.underway) {
        w.underway = true;
        queue_.push_back({sprite.Id(), width, height, sprite.PaintAt(width, height)});
    }
}

void RepaintScheduler::ShownScaled(const Sprite& sprite, int width, int height) {
    if (provisionalFrame_ != frame_) {
        provisional_.clear();
        provisionalFrame_ = frame_;
    }
    provisional_.push_back({sprite.Id(), width, height});
    Want(WantedOf(sprite), sprite, width, height);
}

void RepaintScheduler::StillFrame() {
    // Goes through Want, not ShownScaled, which would change the list being walked. A size first
    // drawn in frame 10 and still up in 11 reaches streak 2 here.
    for (const Provisional& p : provisional_) {
        auto it = sprites_.find(p.sprite);
        if (it == sprites_.end()) continue;
        const auto sprite = it->second.owner.lock();
        if (sprite && !store_.HasSize(*sprite, p.width, p.height))
            Want(it->second, *sprite, p.width, p.height);
    }
}

void RepaintScheduler::QueueFirst(const Sprite& sprite, int width, int height) {
    Wanted& w = WantedOf(sprite);
    if (w.underway) return;
    w.underway = true;
    queue_.push_back({sprite.Id(), width, height, sprite.PaintAt(width, height)});
}

bool RepaintScheduler::Underway(const Sprite& sprite) const {
    auto it = sprites_.find(sprite.Id());
    return it != sprites_.end() && it->second.underway;
}

std::size_t RepaintScheduler::FirstPicturesUnderway() const {
    return std::size_t(std::count_if(sprites_.begin(), sprites_.end(), [&](const auto& kv) {
        return kv.second.underway && !store_.Holds(kv.first);
    }));
}

void RepaintScheduler::Start() {
    if (queue_.empty() || batch_.Started()) return;
    std::vector<Sprite::PaintJob> jobs;
    for (Order& o : queue_) jobs.push_back(std::move(o.job));
    // Keeps the order of `jobs`: TakeIn matches results to sprites by index.
    painting_ = std::move(queue_);
    queue_.clear();
    batchFrame_ = frame_;
    // One core stays with the frames.
    const int threads = std::max(1, Jobs::DefaultThreads() - 1);
    batch_ = BackgroundTask<Painted>([jobs = std::move(jobs), threads](std::stop_token stop) {
        Painted out;
        out.images.resize(jobs.size());
        out.failures.resize(jobs.size());
        Jobs::ParallelFor(
            jobs.size(),
            [&](std::size_t i) {
                if (stop.stop_requested()) return;
                try {
                    out.images[i] = jobs[i]();
                } catch (const std::exception& e) {
                    out.failures[i] = e.what();
                }
            },
            threads);
        return out;
    });
}

bool RepaintScheduler::TakeIn() {
    auto painted = batch_.Take();
    if (!painted) return false;
    bool arrived = false;
    for (std::size_t i = 0; i < painting_.size(); ++i) {
        const Order& o = painting_[i];
        auto it = sprites_.find(o.sprite);
        if (it == sprites_.end()) continue;  // cleared or gone meanwhile
        // Cleared before the checks below, so a failed or stopped repaint can be ordered again.
        it->second.underway = false;
        const auto sprite = it->second.owner.lock();
        if (!sprite) continue;
        if (!painted->failures[i].empty()) {
            // The picture it has stays on screen, scaled. A first picture readied for a hidden
            // sprite that failed is painted again when the sprite shows, which reports it.
            if (store_.Has(*sprite))
                Log::Error("repainting a picture at ", o.width, "x", o.height,
                           " failed: ", painted->failures[i]);
            continue;
        }
        // A job skipped by a stop request leaves neither a picture nor a failure text.
        if (painted->images[i].Empty()) continue;
        store_.Add(*sprite, std::move(painted->images[i]));
        arrived = true;
    }
    painting_.clear();
    return arrived;
}

// An order still out for an erased sprite finds no entry in TakeIn and is skipped.
void RepaintScheduler::DropGone() {
    std::erase_if(sprites_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace eng::sdl
