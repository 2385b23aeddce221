#include "engine/platform/sdl/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

// A size asked for this many frames in a row is where the sprite has come to rest.
constexpr int kSettledFrames = 2;
// Sizes of one sprite kept at once, and how long an unused one is kept.
constexpr std::size_t kRenditionsKept = 3;
constexpr std::uint64_t kUnusedFrames = 600;
constexpr std::size_t kWantsKept = 4;
// A picture is painted at the pixels it takes, in tiles where one texture would be too
// large (a background that covers a 2160 x 3840 window with room to spare is 4301 pixels
// tall; stretched from a smaller one, it cost a big window 50 ms a frame). Nothing on a
// screen needs more than this on a side.
constexpr int kMaxSide = 16384;
// A picture put together from pieces (a panel) is one texture.
constexpr int kMaxCompositeSide = TextureCache::kTileSide;

int Side(int v) {
    return std::clamp(v, 1, kMaxSide);
}

}  // namespace

bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Rect OpaqueInside(const PackedImage& image) {
    const int w = image.width, h = image.height, cx = w / 2;
    if (image.Empty()) return {};
    const auto opaque = [&](int x, int y) {
        return image.argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] >> 24 == 255;
    };
    // Each row's opaque run through the middle column, over the rows around the middle one
    // where that column is opaque.
    int top = h / 2, bottom = h / 2;
    if (!opaque(cx, top)) return {};
    while (top > 0 && opaque(cx, top - 1)) --top;
    while (bottom + 1 < h && opaque(cx, bottom + 1)) ++bottom;
    std::vector<int> left(static_cast<std::size_t>(h)), right(static_cast<std::size_t>(h));
    for (int y = top; y <= bottom; ++y) {
        int l = cx, r = cx;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r + 1 < w && opaque(r + 1, y)) ++r;
        left[std::size_t(y)] = l;
        right[std::size_t(y)] = r;
    }
    // Rounded corners make the end rows short: leave out as many as gives the most area.
    SDL_Rect best{};
    const int rows = bottom - top + 1, step = std::max(1, rows / 64);
    for (int cut = 0; 2 * cut < rows; cut += step) {
        int l = 0, r = w - 1;
        for (int y = top + cut; y <= bottom - cut; ++y) {
            l = std::max(l, left[std::size_t(y)]);
            r = std::min(r, right[std::size_t(y)]);
        }
        const SDL_Rect rect{l, top + cut, r - l + 1, rows - 2 * cut};
        if (r >= l && rect.w * rect.h > best.w * best.h) best = rect;
    }
    return best;
}

TexturePtr TextureCache::Upload(SDL_Renderer* renderer, const PackedImage& image) {
    return Upload(renderer, image, {0, 0, image.width, image.height});
}

TexturePtr TextureCache::Upload(SDL_Renderer* renderer, const PackedImage& image, SDL_Rect part) {
    // ARGB8888 is what window surfaces and SDL_ttf use: the software renderer blends it on its
    // fast path, while any other layout falls back to a generic blitter several times slower.
    // The art is kept in that layout, so it goes up as it is. The software renderer keeps a
    // streaming texture's pixels in place of a static one's, and lets them be read, so the
    // frame can copy them itself; an accelerated one would keep a second copy of them.
    const int access =
        DrawsInSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, part.w, part.h));
    if (!t)
        throw EngineError("could not make a texture of " + std::to_string(part.w) + "x" +
                          std::to_string(part.h) + ": " + SDL_GetError());
    const std::size_t first = std::size_t(part.y) * std::size_t(image.width) + std::size_t(part.x);
    SDL_UpdateTexture(t.get(), nullptr, image.argb.data() + first, image.width * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = Upload(renderer, Pack(Image(1, 1, {255, 255, 255, 255})));
    SDL_SetTextureScaleMode(white_.get(), SDL_ScaleModeNearest);
}

TextureCache::~TextureCache() {
    batch_.RequestStop();
}

SpriteTexture TextureCache::Shown(const Rendition& r) {
    SpriteTexture shown{r.texture.get(), r.width, r.height, {}, r.opaque};
    if (!r.more.empty()) {
        int tw = 0, th = 0;
        SDL_QueryTexture(r.texture.get(), nullptr, nullptr, &tw, &th);
        shown.tiles.push_back({r.texture.get(), {0, 0, tw, th}});
        for (const auto& [texture, at] : r.more) shown.tiles.push_back({texture.get(), at});
    }
    return shown;
}

SpriteTexture TextureCache::Add(Entry& e, PackedImage image) {
    Rendition r;
    r.width = image.width;
    r.height = image.height;
    r.opaque = image.opaque;
    r.lastUsed = frame_;
    for (int y = 0; y < image.height; y += kTileSide)
        for (int x = 0; x < image.width; x += kTileSide) {
            const SDL_Rect at{x, y, std::min(kTileSide, image.width - x),
                              std::min(kTileSide, image.height - y)};
            TexturePtr t = Upload(renderer_, image, at);
            if (!r.texture)
                r.texture = std::move(t);
            else
                r.more.emplace_back(std::move(t), at);
        }
    ++uploads_;
    if (e.renditions.size() >= kRenditionsKept) {
        auto oldest = std::min_element(
            e.renditions.begin(), e.renditions.end(),
            [](const Rendition& a, const Rendition& b) { return a.lastUsed < b.lastUsed; });
        e.renditions.erase(oldest);
    }
    e.renditions.push_back(std::move(r));
    return Shown(e.renditions.back());
}

void TextureCache::NoteWant(Entry& e, int width, int height) {
    auto it = std::find_if(e.wants.begin(), e.wants.end(), [&](const WantedSize& w) {
        return w.width == width && w.height == height;
    });
    if (it == e.wants.end()) {
        if (e.wants.size() >= kWantsKept) e.wants.erase(e.wants.begin());
        e.wants.push_back({width, height, frame_, 1});
        return;
    }
    if (it->frame == frame_) return;
    // Seen again within two frames: at rest, or going back and forth between two shapes;
    // a size an animation passes through is not seen again.
    it->streak = it->frame + 2 >= frame_ ? it->streak + 1 : 1;
    it->frame = frame_;
}

SpriteTexture TextureCache::Get(const Sprite& sprite, int width, int height) {
    Entry& e = entries_[sprite.Id()];
    if (e.owner.expired()) e.owner = sprite.weak_from_this();
    if (!sprite.Scalable()) {
        if (e.renditions.empty()) {
            Add(e, Pack(sprite.Pixels()));
            // The texture holds the picture now; a deferred sprite can draw it again if asked.
            sprite.ReleasePixels();
        }
        return Shown(e.renditions.front());
    }
    width = Side(width);
    height = Side(height);
    // Readied on a worker while it was hidden and not in yet: wait for it rather than paint
    // the same picture a second time here.
    if (e.renditions.empty() && e.repainting) FinishPainting();
    Rendition* nearest = nullptr;
    int nearestGap = 0;
    for (Rendition& r : e.renditions) {
        const int gap = std::abs(r.width - width) + std::abs(r.height - height);
        if (!nearest || gap < nearestGap) nearest = &r, nearestGap = gap;
    }
    if (nearest && nearestGap == 0) {
        nearest->lastUsed = frame_;
        return Shown(*nearest);
    }
    // Nothing to show yet: painting now is the only way not to show a hole.
    if (!nearest) return Add(e, sprite.PaintAt(width, height)());
    if (provisionalFrame_ != frame_) {
        provisional_.clear();
        provisionalFrame_ = frame_;
    }
    provisional_.push_back({sprite.Id(), width, height});
    Want(e, sprite, width, height);
    nearest->lastUsed = frame_;
    return Shown(*nearest);
}

void TextureCache::Want(Entry& e, const Sprite& sprite, int width, int height) {
    NoteWant(e, width, height);
    const bool settled = std::any_of(e.wants.begin(), e.wants.end(), [&](const WantedSize& w) {
        return w.width == width && w.height == height && w.streak >= kSettledFrames;
    });
    if (settled && !e.repainting) {
        e.repainting = true;
        queue_.push_back({sprite.Id(), width, height, sprite.PaintAt(width, height)});
    }
}

void TextureCache::StillFrame() {
    for (const Provisional& p : provisional_) {
        auto it = entries_.find(p.sprite);
        if (it == entries_.end()) continue;
        Entry& e = it->second;
        const auto sprite = e.owner.lock();
        const bool exact = std::any_of(e.renditions.begin(), e.renditions.end(), [&](auto& r) {
            return r.width == p.width && r.height == p.height;
        });
        if (sprite && !exact) Want(e, *sprite, p.width, p.height);
    }
}

SDL_Texture* TextureCache::Composite(const Sprite& sprite, int width, int height, float borderScale,
                                     const std::function<void()>& make) {
    const auto key = std::make_tuple(sprite.Id(), width, height, borderScale);
    auto it = composites_.find(key);
    if (it == composites_.end()) {
        // Drawing into a texture while another one is the target (a camera rendered into a
        // picture) would lose that target's own clip and viewport: not worth it for a one-off.
        if (width <= 0 || height <= 0 || width > kMaxCompositeSide || height > kMaxCompositeSide ||
            SDL_GetRenderTarget(renderer_))
            return nullptr;
        Missed& m = missed_[sprite.Id()];
        if (m.frame != frame_) {
            m.before = m.frame + 1 == frame_ ? std::move(m.keys) : std::vector<CompositeKey>{};
            m.keys.clear();
            m.frame = frame_;
        }
        m.keys.push_back(key);
        // Shown at a new size in the frame before too, and not at this one: still moving.
        if (!m.before.empty() && std::find(m.before.begin(), m.before.end(), key) == m.before.end())
            return nullptr;
        TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height));
        if (!t || SDL_SetRenderTarget(renderer_, t.get()) != 0) return nullptr;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        make();
        SDL_Rect inside{};
        if (DrawsInSoftware(renderer_)) {
            // Put together, the picture moves into a texture whose pixels the frame can copy
            // itself (see Upload); the same pixels. Its opaque inside hides what lies under it.
            PackedImage made{width, height,
                             std::vector<std::uint32_t>(std::size_t(width) * height)};
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, made.argb.data(),
                                     width * 4) == 0) {
                SDL_SetRenderTarget(renderer_, nullptr);
                t.reset();  // one copy of the panel's pixels less at a time
                t = Upload(renderer_, made);
                inside = OpaqueInside(made);
            }
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        ++uploads_;
        it = composites_.emplace(key, Assembled{std::move(t), sprite.weak_from_this(), 0, inside})
                 .first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

SDL_Rect TextureCache::CompositeInside(const Sprite& sprite, int width, int height,
                                       float borderScale) const {
    auto it = composites_.find(std::make_tuple(sprite.Id(), width, height, borderScale));
    return it == composites_.end() ? SDL_Rect{} : it->second.inside;
}

bool TextureCache::Has(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && !it->second.renditions.empty();
}

bool TextureCache::HasSize(const Sprite& sprite, int width, int height) const {
    auto it = entries_.find(sprite.Id());
    if (it == entries_.end() || it->second.renditions.empty()) return false;
    if (!sprite.Scalable()) return true;
    return std::any_of(
        it->second.renditions.begin(), it->second.renditions.end(),
        [&](const Rendition& r) { return r.width == Side(width) && r.height == Side(height); });
}

bool TextureCache::Underway(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && it->second.renditions.empty() && it->second.repainting;
}

void TextureCache::Prepare(const Sprite& sprite, int width, int height) {
    if (!sprite.Scalable()) {
        Get(sprite);
        return;
    }
    Entry& e = entries_[sprite.Id()];
    if (e.owner.expired()) e.owner = sprite.weak_from_this();
    if (!e.renditions.empty() || e.repainting) return;
    e.repainting = true;
    queue_.push_back(
        {sprite.Id(), Side(width), Side(height), sprite.PaintAt(Side(width), Side(height))});
}

void TextureCache::PaintFirstShows(const std::vector<FirstShow>& shows) {
    std::vector<Sprite::PaintJob> jobs;
    for (const FirstShow& s : shows)
        jobs.push_back(s.sprite->PaintAt(Side(s.width), Side(s.height)));
    std::vector<PackedImage> images(jobs.size());
    // A picture that fails here is painted again by Get, which reports the failure.
    Jobs::ParallelFor(jobs.size(), [&](std::size_t i) {
        try {
            images[i] = jobs[i]();
        } catch (const std::exception&) {
        }
    });
    for (std::size_t i = 0; i < shows.size(); ++i) {
        if (images[i].Empty()) continue;
        Entry& e = entries_[shows[i].sprite->Id()];
        if (e.owner.expired()) e.owner = shows[i].sprite->weak_from_this();
        if (e.renditions.empty()) Add(e, std::move(images[i]));
    }
}

bool TextureCache::IsOpaque(const Sprite& sprite) const {
    auto it = entries_.find(sprite.Id());
    return it != entries_.end() && !it->second.renditions.empty() &&
           it->second.renditions.back().opaque;
}

void TextureCache::StartBatch() {
    if (queue_.empty() || batch_.Started()) return;
    // Pictures of sprites that are gone (the scene before this one, under the cover) go
    // before new ones are painted, not at the next purge: the two scenes' art is never
    // held at once.
    DropGone();
    std::vector<Sprite::PaintJob> jobs;
    for (Order& o : queue_) jobs.push_back(std::move(o.job));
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

void TextureCache::TakeBatch(Painted painted) {
    for (std::size_t i = 0; i < painting_.size(); ++i) {
        const Order& o = painting_[i];
        auto it = entries_.find(o.sprite);
        if (it == entries_.end()) continue;  // cleared or purged meanwhile
        Entry& e = it->second;
        e.repainting = false;
        // A first picture readied for a hidden sprite that failed is painted again when the
        // sprite shows, which reports the failure.
        if (!painted.failures[i].empty() && !e.renditions.empty()) {
            // The picture it has stays on screen, scaled.
            Log::Error("repainting a picture at ", o.width, "x", o.height,
                       " failed: ", painted.failures[i]);
            continue;
        }
        if (painted.images[i].Empty() || !painted.failures[i].empty() || e.owner.expired())
            continue;
        Add(e, std::move(painted.images[i]));
        arrived_ = true;
    }
    painting_.clear();
}

bool TextureCache::BeginFrame() {
    ++frame_;
    if (auto painted = batch_.Take()) TakeBatch(std::move(*painted));
    StartBatch();
    return std::exchange(arrived_, false);
}

void TextureCache::FinishPainting() {
    while (Painting()) {
        StartBatch();
        batch_.Wait();
        if (auto painted = batch_.Take()) TakeBatch(std::move(*painted));
    }
}

void TextureCache::WaitForPainting() const {
    batch_.Wait();
}

void TextureCache::DropGone() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
    std::erase_if(composites_, [](const auto& kv) { return kv.second.owner.expired(); });
}

void TextureCache::Purge() {
    DropGone();
    // A panel that changed size long ago.
    std::erase_if(composites_, [this](const auto& kv) {
        return kv.second.owner.expired() || kv.second.lastUsed + kUnusedFrames < frame_;
    });
    std::erase_if(missed_, [this](const auto& kv) { return kv.second.frame + 1 < frame_; });
    // Sizes the screen has left behind: the one drawn last always stays.
    for (auto& [id, e] : entries_) {
        if (e.renditions.size() < 2) continue;
        std::uint64_t newest = 0;
        for (const Rendition& r : e.renditions) newest = std::max(newest, r.lastUsed);
        std::erase_if(e.renditions, [&](const Rendition& r) {
            return r.lastUsed != newest && r.lastUsed + kUnusedFrames < frame_;
        });
    }
}

void TextureCache::Clear() {
    entries_.clear();
    composites_.clear();
    // Paints under way land in no entry and are dropped when they come in.
}

}  // namespace eng::sdl
