#include "engine/platform/sdl/LabelCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <cmath>
#include <tuple>

#include "engine/core/Errors.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/store/AssetBlobs.h"
#include "engine/platform/sdl/FontLocator.h"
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
            at(out.get(), x, y) = Uint32(std::lround(oa * 255.f)) << 24 | channel(16) |
                                  channel(8) | channel(0);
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

SurfacePtr RenderLines(TTF_Font* font, const std::string& s, SDL_Color c, int wrapWidth) {
    if (wrapWidth > 0)
        return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), c, Uint32(wrapWidth)));
    return SurfacePtr(TTF_RenderUTF8_Blended(font, s.c_str(), c));
}

}  // namespace

LabelCache::LabelCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw EngineError(std::string("SDL_ttf would not start: ") + TTF_GetError());
    // Asking fontconfig costs several milliseconds (it reads its whole configuration); it runs
    // beside the rest of start-up and is waited for only when the first label is drawn.
    fontFiles_ = std::async(std::launch::async, [] {
        return std::pair{FontLocator::Find(false), FontLocator::Find(true)};
    });
}

LabelCache::~LabelCache() {
    entries_.clear();
    fonts_.clear();
}

TTF_Font* LabelCache::Font(bool bold, int px, int outline) {
    auto key = std::make_tuple(bold, px, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    if (fontFiles_.valid()) std::tie(regular_, bold_) = fontFiles_.get();
    const std::string& file = bold ? bold_ : regular_;
    FontPtr f(TTF_OpenFont(file.c_str(), px));
    if (!f) throw EngineError("could not open font '" + file + "': " + TTF_GetError());
    TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f.get(), outline);
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

PackedImage LabelCache::Paint(const ui::Text& text, int px, int wrapWidth, int outline, int dx,
                              int dy) {
    ++paints_;
    TTF_Font* font = Font(text.Bold(), px, 0);
    TTF_SetFontWrappedAlign(font, WrapAlign(text.Alignment()));
    SurfacePtr fill = RenderLines(font, text.GetText(), ToSdl(text.GetColor()), wrapWidth);
    if (!fill) return {};
    SurfacePtr out;
    if (outline > 0) {
        TTF_Font* of = Font(text.Bold(), px, outline);
        TTF_SetFontWrappedAlign(of, WrapAlign(text.Alignment()));
        out = RenderLines(of, text.GetText(), ToSdl(text.OutlineColor()),
                          wrapWidth > 0 ? wrapWidth + 2 * outline : 0);
        if (out) {
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, fill->w, fill->h};
            SDL_BlitSurface(fill.get(), nullptr, out.get(), &at);
        }
    }
    SDL_Surface* s = out ? out.get() : fill.get();
    SurfacePtr shadowed;
    if (dx != 0 || dy != 0) {
        shadowed = WithShadow(s, dx, dy, text.ShadowAlpha());
        if (!shadowed) return {};
        s = shadowed.get();
    }
    return Packed(s);
}

LabelCache::Entry LabelCache::Render(const ui::Text& text, int px, int wrapWidth) {
    ++renders_;
    Entry e;
    e.version = text.ShownVersion();
    e.pixelSize = px;
    e.wrapWidth = wrapWidth;
    const float unit = float(px) / std::max(1.f, text.FontSize());
    const int outline = int(std::lround(text.OutlineWidth() * unit));
    int dx = int(std::lround(text.ShadowOffset().x * unit)),
        dy = int(std::lround(text.ShadowOffset().y * unit));
    if (text.ShadowAlpha() <= 0) dx = dy = 0;
    Font(text.Bold(), px, 0);  // the font files are known from here on
    // A later start reads the labels it showed before instead of rendering them again.
    auto byte = [](float v) { return std::to_string(TintByte(v)); };
    auto colour = [&](Color c) {
        return byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + "," + byte(c.a);
    };
    const std::string key = "label/" + std::to_string(px) + "/" + std::to_string(wrapWidth) +
                            "/" + (text.Bold() ? "b" : "r") + std::to_string(int(text.Alignment())) +
                            "/" + colour(text.GetColor()) + "/" + std::to_string(outline) + ":" +
                            colour(text.OutlineColor()) + "/" + std::to_string(dx) + "," +
                            std::to_string(dy) + ":" + byte(text.ShadowAlpha()) + "/" +
                            text.GetText();
    const std::string stamp = std::string(kLabelLook) + "|" + regular_ + "|" + bold_;
    const BlobCache none;
    const BlobCache& cache = App::HasCurrent() ? App::Current().Cache() : none;
    PackedImage image = CachedPacked(cache, key, stamp,
                                     [&] { return Paint(text, px, wrapWidth, outline, dx, dy); });
    if (image.Empty()) return e;
    e.texture = TextureCache::Upload(renderer_, image);
    e.width = image.width;
    e.height = image.height;
    e.textX = std::max(0, -dx);
    e.textY = std::max(0, -dy);
    e.textWidth = image.width - std::abs(dx);
    e.textHeight = image.height - std::abs(dy);
    return e;
}

LabelTexture LabelCache::Get(const ui::Text& text, int px, int wrapWidth) {
    if (text.GetText().empty()) return {};
    if (!text.Wrap()) wrapWidth = 0;
    // One entry per label and pixel size: a window going back and forth between two shapes
    // renders each label once per shape.
    const std::uint64_t key = text.Uid() << 16 | std::uint64_t(px & 0xffff);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.version != text.ShownVersion() ||
        it->second.pixelSize != px || it->second.wrapWidth != wrapWidth) {
        Entry e = Render(text, px, wrapWidth);
        it = entries_.insert_or_assign(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    const Entry& e = it->second;
    return {e.texture.get(), e.width, e.height, e.textX, e.textY, e.textWidth, e.textHeight};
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
