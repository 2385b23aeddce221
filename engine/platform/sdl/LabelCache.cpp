#include "engine/platform/sdl/LabelCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/core/Errors.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/TextureStore.h"
#include "engine/render/DrawList.h"
#include "engine/store/AssetBlobs.h"
#include "engine/ui/Text.h"

namespace eng::sdl {
namespace {

// Names the way labels are rendered: change it when that changes, so that cached labels of
// the old look are not served.
constexpr const char* kLabelLook = "labels-1";

SDL_Color ToSdl(Color c) {
    return {TintByte(c.r), TintByte(c.g), TintByte(c.b), 255};
}

int WrapAlign(TextAnchor a) {
    switch (int(a) % 3) {
        case 0:
            return TTF_WRAPPED_ALIGN_LEFT;
        case 1:
            return TTF_WRAPPED_ALIGN_CENTER;
        default:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
}

// The label over a black copy of itself `dx`, `dy` pixels away at `alpha`, composited with
// straight alpha (SDL's blend onto a clear surface would darken the label's soft edges).
SurfacePtr WithShadow(SDL_Surface* label, int dx, int dy, float alpha) {
    SurfacePtr src(SDL_ConvertSurfaceFormat(label, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!src) return nullptr;
    const int w = src->w + std::abs(dx), h = src->h + std::abs(dy);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_LockSurface(src.get());
    SDL_LockSurface(out.get());
    const int lx = std::max(0, -dx), ly = std::max(0, -dy);  // the label's corner
    const int sx = std::max(0, dx), sy = std::max(0, dy);    // the shadow's
    auto at = [](SDL_Surface* sf, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(sf->pixels) + y * sf->pitch)[x];
    };
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < src->w && y < src->h; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 top = inside(x - lx, y - ly) ? at(src.get(), x - lx, y - ly) : 0;
            const float under =
                inside(x - sx, y - sy) ? float(at(src.get(), x - sx, y - sy) >> 24) * alpha : 0;
            const float ta = float(top >> 24) / 255.f, ua = under / 255.f;
            const float oa = ta + ua * (1 - ta);
            if (oa <= 0) {
                at(out.get(), x, y) = 0;
                continue;
            }
            // The shadow is black: only the label's own colour counts, weighted by its cover.
            auto channel = [&](int shift) {
                return Uint32(std::lround(float((top >> shift) & 0xff) * ta / oa)) << shift;
            };
            at(out.get(), x, y) =
                Uint32(std::lround(oa * 255.f)) << 24 | channel(16) | channel(8) | channel(0);
        }
    SDL_UnlockSurface(out.get());
    SDL_UnlockSurface(src.get());
    return out;
}

// The surface's pixels as the texture takes them.
PackedImage Packed(SDL_Surface* surface) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return {};
    PackedImage out;
    out.width = argb->w;
    out.height = argb->h;
    out.argb.resize(std::size_t(out.width) * std::size_t(out.height));
    SDL_LockSurface(argb.get());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.argb.data() + std::size_t(y) * std::size_t(out.width),
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    std::size_t(out.width) * 4);
    SDL_UnlockSurface(argb.get());
    return out;
}

SurfacePtr RenderLines(const FontLibrary& ttf, TTF_Font* font, const std::string& s, SDL_Color c,
                       int wrapWidth) {
    if (wrapWidth > 0)
        return SurfacePtr(ttf.RenderUTF8_Blended_Wrapped(font, s.c_str(), c, Uint32(wrapWidth)));
    return SurfacePtr(ttf.RenderUTF8_Blended(font, s.c_str(), c));
}

// Opening and closing fonts goes through the one FreeType library SDL_ttf keeps for the
// process, which is not safe to do from two threads at once; a font once open is used by one
// thread at a time and needs no lock.
std::mutex& FontLibraryLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

LabelCache::LabelCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // Loading the font library and asking fontconfig cost several milliseconds (a dozen
    // libraries, the whole font configuration); it runs beside the rest of start-up and is
    // waited for only when the first label is drawn.
    fontFiles_ = std::async(std::launch::async, [] {
        const LoadedFonts& fonts = LoadedFonts::Get();
        return std::pair{ReadFontFile(fonts.regular), ReadFontFile(fonts.bold)};
    });
}

LabelCache::~LabelCache() {
    // The workers' fonts are closed only once no worker renders with them.
    batch_.RequestStop();
    batch_ = {};
    entries_.clear();
    fonts_.reset();
}

LabelCache::FontBytes::~FontBytes() {
    if (data) munmap(const_cast<char*>(data), size);
}

// The whole file mapped, or no bytes when it cannot be (opening the font by its path then
// reads it, or says why it cannot).
LabelCache::FontFile LabelCache::ReadFontFile(std::string path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {std::move(path), nullptr};
    struct stat st {};
    void* at = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT_MAX)
        at = mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);  // the mapping keeps the file
    if (at == MAP_FAILED) return {std::move(path), nullptr};
    auto bytes = std::make_shared<FontBytes>();
    bytes->data = static_cast<const char*>(at);
    bytes->size = std::size_t(st.st_size);
    return {std::move(path), std::move(bytes)};
}

LabelCache::Fonts::~Fonts() {
    std::lock_guard lock(FontLibraryLock());
    fonts_.clear();
}

LabelCache::Fonts::Lease LabelCache::Fonts::Get(bool bold, int px, int outline) {
    Slot* slot = nullptr;
    {
        std::lock_guard lock(slots_);
        auto key = std::make_tuple(bold, px, outline);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            const FontFile& file = bold ? bold_ : regular_;
            const FontLibrary& ttf = LoadedFonts::Get().library;
            std::lock_guard library(FontLibraryLock());
            FontPtr f(file.bytes
                          ? ttf.OpenFontRW(
                                SDL_RWFromConstMem(file.bytes->data, int(file.bytes->size)), 1, px)
                          : ttf.OpenFont(file.path.c_str(), px));
            if (!f) throw EngineError("could not open font '" + file.path + "': " + TTF_GetError());
            ttf.SetFontHinting(f.get(), TTF_HINTING_LIGHT);
            if (outline > 0) ttf.SetFontOutline(f.get(), outline);
            auto made = std::make_unique<Slot>();
            made->font = std::move(f);
            it = fonts_.emplace(key, std::move(made)).first;
        }
        slot = it->second.get();  // slots stay put until the set goes
    }
    return {std::unique_lock(slot->use), slot->font.get()};
}

void LabelCache::KnowFontFiles() {
    if (!fontFiles_.valid()) return;
    auto [regular, bold] = fontFiles_.get();
    regular_ = regular.path;
    bold_ = bold.path;
    fonts_ = std::make_unique<Fonts>(std::move(regular), std::move(bold));
}

PackedImage LabelCache::Paint(Fonts& fonts, const Look& look) {
    const TextAnchor anchor = TextAnchor(look.alignment);
    const FontLibrary& ttf = LoadedFonts::Get().library;
    const Fonts::Lease fillFont = fonts.Get(look.bold, look.pixelSize, 0);
    TTF_Font* font = fillFont.font;
    ttf.SetFontWrappedAlign(font, WrapAlign(anchor));
    SurfacePtr fill = RenderLines(ttf, font, look.text, ToSdl(look.color), look.wrapWidth);
    if (!fill) return {};
    SurfacePtr out;
    if (look.outline > 0) {
        const Fonts::Lease outlineFont = fonts.Get(look.bold, look.pixelSize, look.outline);
        TTF_Font* of = outlineFont.font;
        ttf.SetFontWrappedAlign(of, WrapAlign(anchor));
        out = RenderLines(ttf, of, look.text, ToSdl(look.outlineColor),
                          look.wrapWidth > 0 ? look.wrapWidth + 2 * look.outline : 0);
        if (out) {
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{look.outline, look.outline, fill->w, fill->h};
            SDL_BlitSurface(fill.get(), nullptr, out.get(), &at);
        }
    }
    SDL_Surface* s = out ? out.get() : fill.get();
    SurfacePtr shadowed;
    if (look.dx != 0 || look.dy != 0) {
        shadowed = WithShadow(s, look.dx, look.dy, look.shadowAlpha);
        if (!shadowed) return {};
        s = shadowed.get();
    }
    return Packed(s);
}

LabelCache::Look LabelCache::LookOf(const ui::Text& text, int px, int wrapWidth) const {
    Look look;
    look.text = text.GetText();
    look.bold = text.Bold();
    look.alignment = int(text.Alignment());
    look.color = text.GetColor();
    look.outlineColor = text.OutlineColor();
    look.pixelSize = px;
    look.wrapWidth = wrapWidth;
    const float unit = float(px) / std::max(1.f, text.FontSize());
    look.outline = int(std::lround(text.OutlineWidth() * unit));
    look.shadowAlpha = text.ShadowAlpha();
    if (look.shadowAlpha > 0) {
        look.dx = int(std::lround(text.ShadowOffset().x * unit));
        look.dy = int(std::lround(text.ShadowOffset().y * unit));
    }
    return look;
}

std::string LabelCache::CacheKey(const Look& look) {
    auto byte = [](float v) { return std::to_string(TintByte(v)); };
    auto colour = [&](Color c) {
        return byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + byte(c.a);
    };
    return "label/" + std::to_string(look.pixelSize) + "/" + std::to_string(look.wrapWidth) + "/" +
           (look.bold ? "b" : "r") + std::to_string(look.alignment) + "/" + colour(look.color) +
           "/" + std::to_string(look.outline) + ":" + colour(look.outlineColor) + "/" +
           std::to_string(look.dx) + "," + std::to_string(look.dy) + ":" + byte(look.shadowAlpha) +
           "/" + look.text;
}

std::string LabelCache::Stamp() const {
    return std::string(kLabelLook) + "|" + regular_ + "|" + bold_;
}

LabelCache::Entry LabelCache::Upload(const Look& look, std::uint64_t version,
                                     const PackedImage& image) {
    Entry e;
    e.version = version;
    e.pixelSize = look.pixelSize;
    e.wrapWidth = look.wrapWidth;
    e.lastUsed = frame_;
    if (image.Empty()) return e;
    e.texture = TextureStore::Upload(renderer_, image);
    e.width = image.width;
    e.height = image.height;
    e.textX = std::max(0, -look.dx);
    e.textY = std::max(0, -look.dy);
    e.textWidth = image.width - std::abs(look.dx);
    e.textHeight = image.height - std::abs(look.dy);
    return e;
}

LabelCache::Entry LabelCache::Render(const ui::Text& text, int px, int wrapWidth, bool store) {
    ++renders_;
    KnowFontFiles();
    const Look look = LookOf(text, px, wrapWidth);
    // A later start reads the labels it showed before instead of rendering them again.
    const BlobCache none;
    const BlobCache& cache = App::HasCurrent() ? App::Current().Cache() : none;
    const PackedImage image = CachedPacked(
        cache, CacheKey(look), Stamp(),
        [&] {
            ++paints_;
            return Paint(*fonts_, look);
        },
        store);
    return Upload(look, text.ShownVersion(), image);
}

namespace {

// One entry per label and pixel size: a window going back and forth between two shapes
// renders each label once per shape.
std::uint64_t EntryKey(const ui::Text& text, int px) {
    return text.Uid() << 16 | std::uint64_t(px & 0xffff);
}

}  // namespace

bool LabelCache::Underway(std::uint64_t key, std::uint64_t version, int px, int wrap) const {
    auto same = [&](const Order& o) {
        return o.key == key && o.version == version && o.look.pixelSize == px &&
               o.look.wrapWidth == wrap;
    };
    return std::any_of(queue_.begin(), queue_.end(), same) ||
           std::any_of(rendering_.begin(), rendering_.end(), same);
}

bool LabelCache::Underway(std::uint64_t key) const {
    auto same = [&](const Order& o) { return o.key == key; };
    return std::any_of(queue_.begin(), queue_.end(), same) ||
           std::any_of(rendering_.begin(), rendering_.end(), same);
}

LabelTexture LabelCache::Get(const ui::Text& text, int px, int wrapWidth) {
    if (text.GetText().empty()) return {};
    if (!text.Wrap()) wrapWidth = 0;
    const std::uint64_t key = EntryKey(text, px);
    auto fresh = [&](const Entry& e) {
        return e.version == text.ShownVersion() && e.pixelSize == px && e.wrapWidth == wrapWidth;
    };
    auto it = entries_.find(key);
    if (it == entries_.end() || !fresh(it->second)) {
        // Being rendered on a worker already: waiting costs less than rendering it twice.
        if (Underway(key, text.ShownVersion(), px, wrapWidth)) {
            FinishRendering();
            it = entries_.find(key);
        }
        if (it == entries_.end() || !fresh(it->second)) {
            // What a label shows first is what a later start shows first; a label whose text
            // then changes (a countdown ticking) keeps its later texts in memory only, or a
            // still screen would write a file every second.
            const bool first = it == entries_.end();
            it = entries_.insert_or_assign(key, Render(text, px, wrapWidth, first)).first;
        }
    }
    it->second.lastUsed = frame_;
    const Entry& e = it->second;
    return {e.texture.get(), e.width, e.height, e.textX, e.textY, e.textWidth, e.textHeight};
}

bool LabelCache::Ready(const ui::Text& text, int px, int wrapWidth) const {
    if (text.GetText().empty()) return true;
    if (!text.Wrap()) wrapWidth = 0;
    const std::uint64_t key = EntryKey(text, px);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.version == text.ShownVersion() &&
        it->second.pixelSize == px && it->second.wrapWidth == wrapWidth)
        return true;
    return Underway(key, text.ShownVersion(), px, wrapWidth);
}

void LabelCache::Prepare(const ui::Text& text, int px, int wrapWidth) {
    if (text.GetText().empty()) return;
    if (!text.Wrap()) wrapWidth = 0;
    const std::uint64_t key = EntryKey(text, px);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        const Entry& e = it->second;
        if (e.version == text.ShownVersion() && e.pixelSize == px && e.wrapWidth == wrapWidth)
            return;
    }
    if (Underway(key, text.ShownVersion(), px, wrapWidth)) return;
    KnowFontFiles();
    // Stored only when it is the label's first text (see Get).
    const bool first = it == entries_.end() && !Underway(key);
    Order o{key, text.ShownVersion(), LookOf(text, px, wrapWidth), {}, first};
    o.cacheKey = CacheKey(o.look);
    queue_.push_back(std::move(o));
}

void LabelCache::StartRendering() {
    if (queue_.empty() || batch_.Started()) return;
    rendering_ = std::move(queue_);
    queue_.clear();
    batchFrame_ = frames_;
    struct Work {
        Look look;
        std::string cacheKey;
        bool store;
    };
    std::vector<Work> work;
    for (const Order& o : rendering_) work.push_back({o.look, o.cacheKey, o.store});
    const BlobCache cache = App::HasCurrent() ? App::Current().Cache() : BlobCache();
    // One core stays with the frames.
    const int threads = std::max(1, Jobs::DefaultThreads() - 1);
    batch_ = BackgroundTask<std::vector<PackedImage>>([this, work = std::move(work), cache,
                                                       stamp = Stamp(), threads,
                                                       &fonts = *fonts_](std::stop_token stop) {
        std::vector<PackedImage> out(work.size());
        Jobs::ParallelFor(
            work.size(),
            [&](std::size_t i) {
                if (stop.stop_requested()) return;
                try {
                    out[i] = CachedPacked(
                        cache, work[i].cacheKey, stamp,
                        [&] {
                            ++paints_;
                            return Paint(fonts, work[i].look);
                        },
                        work[i].store);
                } catch (const std::exception&) {
                    // Left empty: the label is rendered again when it shows, which
                    // reports what went wrong.
                }
            },
            threads);
        return out;
    });
}

void LabelCache::TakeBatch(std::vector<PackedImage> images) {
    for (std::size_t i = 0; i < rendering_.size() && i < images.size(); ++i) {
        const Order& o = rendering_[i];
        if (images[i].Empty()) continue;
        // The label changed meanwhile and its new look is on screen already.
        auto it = entries_.find(o.key);
        if (it != entries_.end() && it->second.texture && it->second.version > o.version) continue;
        ++renders_;
        entries_.insert_or_assign(o.key, Upload(o.look, o.version, images[i]));
    }
    rendering_.clear();
}

bool LabelCache::BeginFrame() {
    ++frames_;
    auto images = batch_.Take();
    if (images) TakeBatch(std::move(*images));
    StartRendering();
    return images.has_value();
}

void LabelCache::FinishRendering() {
    while (Rendering()) {
        StartRendering();
        batch_.Wait();
        if (auto images = batch_.Take()) TakeBatch(std::move(*images));
    }
}

void LabelCache::WaitForRendering() const {
    if (fontFiles_.valid()) fontFiles_.wait();
    batch_.Wait();
}

void LabelCache::EndFrame() {
    ++frame_;
    // A label hidden for a few seconds is rendered again when it comes back; that is cheap,
    // and it keeps destroyed labels from piling up.
    if (frame_ % 120 == 0)
        std::erase_if(entries_,
                      [this](const auto& kv) { return frame_ - kv.second.lastUsed > 600; });
}

}  // namespace eng::sdl
