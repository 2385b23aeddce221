#include "engine/platform/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ui/Text.h"

namespace eng::sdl {
namespace {

Uint8 Byte(float v) {
    return TintByte(v);
}
SDL_FRect ToSdl(RectF r) {
    return {r.x, r.y, r.w, r.h};
}

// The parts of `area` outside `hole`: up to four rectangles (bands above and below it, and
// its two sides between them).
int Outside(SDL_Rect area, SDL_Rect hole, SDL_Rect (&parts)[4]) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&area, &hole, &in)) {
        parts[0] = area;
        return 1;
    }
    int n = 0;
    if (in.y > area.y) parts[n++] = {area.x, area.y, area.w, in.y - area.y};
    if (in.y + in.h < area.y + area.h)
        parts[n++] = {area.x, in.y + in.h, area.w, area.y + area.h - in.y - in.h};
    if (in.x > area.x) parts[n++] = {area.x, in.y, in.x - area.x, in.h};
    if (in.x + in.w < area.x + area.w)
        parts[n++] = {in.x + in.w, in.y, area.x + area.w - in.x - in.w, in.h};
    return n;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures,
                                   LabelCache& labels)
    : renderer_(renderer),
      software_(DrawsInSoftware(renderer)),
      textures_(textures),
      labels_(labels) {}

std::optional<DrawListRenderer::WindowPixels> DrawListRenderer::InWindow() {
    // The software renderer draws into the window's surface when no texture is its target.
    if (!software_ || SDL_GetRenderTarget(renderer_)) return std::nullopt;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (!window || sx != 1 || sy != 1) return std::nullopt;
    // Whatever the renderer still holds queued lands first, in the surface it draws into.
    if (SDL_RenderFlush(renderer_) != 0) return std::nullopt;
    WindowPixels w;
    w.surface = SDL_GetWindowSurface(window);
    if (!w.surface) return std::nullopt;
    SDL_RenderGetViewport(renderer_, &w.view);
    // What the renderer cuts its own drawing to: the clip rectangle inside the viewport.
    w.clip = w.view;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        clip.x += w.view.x;
        clip.y += w.view.y;
        if (!SDL_IntersectRect(&clip, &w.view, &w.clip)) w.clip = {0, 0, 0, 0};
    }
    return w;
}

bool DrawListRenderer::BlendFillInWindow(RectF r, Color color) {
    // SDL's own blended fill goes pixel by pixel with a division per channel, and the veil
    // under a panel covers the whole window (8 ms of a frame at 1080 x 1920).
    const auto w = InWindow();
    if (!w) return false;
    // Whole pixels already; cut the way SDL cuts a float rectangle to its pixels.
    SDL_Rect rect{w->view.x + int(r.x), w->view.y + int(r.y), std::max(1, int(r.w)),
                  std::max(1, int(r.h))};
    SDL_Rect parts[4];
    const int n = Visible(w->clip, parts);
    for (int k = 0; k < n; ++k) {
        SDL_Rect part;
        if (SDL_IntersectRect(&rect, &parts[k], &part) &&
            !BlendFill(w->surface, part, Byte(color.r), Byte(color.g), Byte(color.b),
                       Byte(color.a)))
            return false;
    }
    return true;
}

int DrawListRenderer::Visible(SDL_Rect clip, SDL_Rect (&parts)[4]) const {
    if (current_ >= insideAt_) {
        parts[0] = clip;
        return 1;
    }
    return Outside(clip, inside_, parts);
}

void DrawListRenderer::FindPanelInside(const DrawList& list, std::size_t first) {
    inside_ = {};
    insideAt_ = 0;
    if (!software_ || damage_ || SDL_GetRenderTarget(renderer_)) return;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Sprite || c.slice < 0) continue;
        const std::size_t end = SliceGroupEnd(list, i);
        // A panel put together at this size before, drawn unturned and at full alpha: its
        // inside replaces every pixel it covers, whatever lay under it.
        if (end > i + 1 && c.angle == 0 && !c.flipX && !c.flipY && Byte(c.color.a) == 255) {
            const RectF bounds = SliceBounds(list, i, end);
            SDL_Rect inside =
                textures_.Composites().Inside(*c.sprite, int(bounds.w), int(bounds.h), c.artScale);
            inside.x += view.x + int(bounds.x);
            inside.y += view.y + int(bounds.y);
            SDL_Rect clip = view, shown;
            if (const auto r = ClipRect(list, c.clip)) {
                const SDL_Rect within{r->x + view.x, r->y + view.y, r->w, r->h};
                if (!SDL_IntersectRect(&within, &view, &clip)) clip = {};
            }
            if (SDL_IntersectRect(&inside, &clip, &shown) &&
                shown.w * shown.h > inside_.w * inside_.h) {
                inside_ = shown;
                insideAt_ = i;
            }
        }
        i = end - 1;
    }
}

bool DrawListRenderer::CopyInWindow(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst,
                                    SDL_Color tint) {
    // Only an unscaled copy of a picture whose pixels can be read (the texture cache makes
    // them so for the software renderer); SDL scales the rest.
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!software_ || SDL_QueryTexture(t, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const SDL_Rect from = src ? *src : SDL_Rect{0, 0, tw, th};
    if (from.x < 0 || from.y < 0 || from.x + from.w > tw || from.y + from.h > th ||
        int(dst.w) != from.w || int(dst.h) != from.h)
        return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &blend);
    const auto w = InWindow();
    if (!w) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    // The corner lands where SDL puts it: the viewport's offset added, then cut to a pixel.
    const SDL_Point to{int(float(w->view.x) + dst.x), int(float(w->view.y) + dst.y)};
    const PictureRows rows{static_cast<const Uint32*>(pixels), pitch, tw, th};
    SDL_Rect parts[4];
    const int n = Visible(w->clip, parts);
    bool done = true;
    for (int k = 0; k < n && done; ++k)
        done = BlitPicture(rows, from, w->surface, to, parts[k],
                           {blend, tint.r, tint.g, tint.b, tint.a});
    SDL_UnlockTexture(t);
    if (done) ++copiesInWindow_;
    return done;
}

std::optional<SDL_Rect> DrawListRenderer::ClipRect(const DrawList& list, int clip) const {
    const bool clipped = clip >= 0 && clip < int(list.clips.size());
    if (!clipped && !damage_) return std::nullopt;
    RectF r = clipped ? list.clips[std::size_t(clip)] : *damage_;
    if (clipped && damage_) r = RectF::Intersect(r, *damage_);
    return SDL_Rect{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.w)),
                    int(std::ceil(r.h))};
}

void DrawListRenderer::SetClip(const DrawList& list, int clip) {
    if (clip == clip_) return;
    clip_ = clip;
    const auto c = ClipRect(list, clip);
    SDL_RenderSetClipRect(renderer_, c ? &*c : nullptr);
}

void DrawListRenderer::DrawTexture(SDL_Texture* t, const SDL_FRect* src, const DrawCommand& c,
                                   SDL_FRect dst, const SDL_FPoint* centre) {
    SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t, Byte(c.color.a));
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect s;
    const SDL_Rect* sp = nullptr;
    if (src) {
        s = {int(std::lround(src->x)), int(std::lround(src->y)),
             std::max(1, int(std::lround(src->w))), std::max(1, int(std::lround(src->h)))};
        sp = &s;
    }
    // Unturned, on whole pixels: the frame signature holds the same places, so a frame it
    // finds unchanged would put the very same pixels on the screen.
    if (c.angle == 0) {
        const RectF whole = PixelPlacement({dst.x, dst.y, dst.w, dst.h});
        dst = ToSdl(whole);
    }
    if (software_ && damage_ && !SDL_GetRenderTarget(renderer_) && !inexact_) {
        // Cut by the damage, SDL's software copies that stretch or turn map the damage's
        // pixels to other source pixels than a whole copy does, or drop them altogether. One
        // that lies wholly inside it (the item that moved) is not cut.
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const int sw = sp ? sp->w : tw, sh = sp ? sp->h : th;
        if (c.angle != 0 || float(sw) != dst.w || float(sh) != dst.h) {
            RectF reach{dst.x, dst.y, dst.w, dst.h};
            if (c.angle != 0) {
                // Turned about its middle (or `centre`), it stays within the circle through
                // its farthest corner.
                const SDL_FPoint m = centre ? *centre : SDL_FPoint{0.5f * dst.w, 0.5f * dst.h};
                const float r =
                    std::hypot(std::max(m.x, dst.w - m.x), std::max(m.y, dst.h - m.y)) + 1.f;
                reach = {dst.x + m.x - r, dst.y + m.y - r, 2 * r, 2 * r};
            }
            // The damage as the clip rectangle holds it.
            const RectF d{std::floor(damage_->x), std::floor(damage_->y), std::ceil(damage_->w),
                          std::ceil(damage_->h)};
            const RectF meet = RectF::Intersect(reach, d);
            const bool inside = reach.x >= d.x && reach.y >= d.y && reach.XMax() <= d.XMax() &&
                                reach.YMax() <= d.YMax();
            if (meet.w > 0 && meet.h > 0 && !inside) {
                inexact_ = true;
                return;  // the frame is drawn whole instead
            }
        }
    }
    if (c.angle == 0 && !flip) {
        const SDL_Color tint{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
        if (!CopyInWindow(t, sp, dst, tint)) SDL_RenderCopyF(renderer_, t, sp, &dst);
    } else
        SDL_RenderCopyExF(renderer_, t, sp, &dst, c.angle, centre, SDL_RendererFlip(flip));
}

namespace {

// The pixels the sprite's whole picture takes on screen at this command's scale.
TextureCache::FirstShow ShownSize(const DrawCommand& c) {
    const Sprite& sprite = *c.sprite;
    float scale = c.artScale;
    if (scale <= 0 && c.src.w > 0 && c.src.h > 0)
        scale = std::max(c.dst.w / c.src.w, c.dst.h / c.src.h);
    if (scale <= 0) scale = 1;
    return {&sprite, int(std::lround(float(sprite.Width()) * scale)),
            int(std::lround(float(sprite.Height()) * scale))};
}

// The width, in the label's own pixels, that a wrapping label breaks its lines at.
int WrapWidth(const DrawCommand& c) {
    return c.textScale > 0 ? int(std::lround(c.dst.w / c.textScale)) : 0;
}

}  // namespace

void DrawListRenderer::PaintFirstShows(const DrawList& list, std::size_t first) {
    // Labels too: two or more new ones are rendered on workers while the pictures are painted
    // here (one alone is not worth a thread).
    std::vector<const DrawCommand*> labels;
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Text &&
            !labels_.Ready(*c.text, c.textPixelSize, WrapWidth(c)))
            labels.push_back(&c);
    }
    if (labels.size() >= 2) {
        for (const DrawCommand* c : labels)
            labels_.Prepare(*c->text, c->textPixelSize, WrapWidth(*c));
        labels_.StartRendering();
    }
    std::vector<TextureCache::FirstShow> shows;
    bool underway = false;
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Sprite || !c.sprite->Scalable() ||
            textures_.Store().Has(*c.sprite))
            continue;
        // Readied on workers while hidden: those are waited for, not painted again.
        if (textures_.Underway(*c.sprite)) {
            underway = true;
            continue;
        }
        if (std::none_of(shows.begin(), shows.end(),
                         [&](const auto& s) { return s.sprite == c.sprite; }))
            shows.push_back(ShownSize(c));
    }
    if (underway) textures_.FinishPainting();
    if (shows.size() >= 2) textures_.PaintFirstShows(shows);
}

bool DrawListRenderer::CoversFrame(const DrawList& list, const DrawCommand& c) const {
    if (c.angle != 0 || c.clip >= 0 || c.color.a < 1 || c.kind == DrawCommand::Kind::Text)
        return false;
    const RectF at = PixelPlacement(c.dst);
    if (at.x > 0 || at.y > 0 || at.XMax() < float(list.width) || at.YMax() < float(list.height))
        return false;
    return c.kind == DrawCommand::Kind::Fill ||
           (c.slice < 0 && textures_.Store().IsOpaque(*c.sprite));
}

void DrawListRenderer::PrepareHidden(const DrawList& list, std::size_t end) {
    for (std::size_t i = 0; i < end; ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Sprite) {
            const TextureCache::FirstShow shown = ShownSize(c);
            textures_.Prepare(*c.sprite, shown.width, shown.height);
        } else if (c.kind == DrawCommand::Kind::Text) {
            labels_.Prepare(*c.text, c.textPixelSize, WrapWidth(c));
        }
    }
    textures_.StartPainting();
    labels_.StartRendering();
    // Panels are put together too once their pieces are painted at their size, a few
    // milliseconds' worth a frame, so the frame the cover lifts in makes none.
    for (std::size_t i = 0; i < end; ++i) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawCommand::Kind::Sprite || c.slice < 0) continue;
        const std::size_t groupEnd = SliceGroupEnd(list, i);
        if (groupEnd > i + 1) {
            const TextureCache::FirstShow shown = ShownSize(c);
            const RectF bounds = SliceBounds(list, i, groupEnd);
            if (textures_.HasSize(*c.sprite, shown.width, shown.height) &&
                !textures_.Composites().Has(*c.sprite, int(bounds.w), int(bounds.h), c.artScale)) {
                if (SDL_GetPerformanceCounter() >= composeDue_) break;  // the rest next frame
                RectF at;
                SlicedComposite(list, i, groupEnd, at);
            }
        }
        i = groupEnd - 1;
    }
}

void DrawListRenderer::DrawSprite(const DrawCommand& c, std::optional<SDL_BlendMode> blend) {
    const Sprite& sprite = *c.sprite;
    const TextureCache::FirstShow shown = ShownSize(c);
    const SpriteTexture t = textures_.Get(sprite, shown.width, shown.height);
    // Source rectangles count in the sprite's layout pixels; the texture may be painted larger
    // or smaller.
    const float kx = float(t.width) / float(sprite.Width()),
                ky = float(t.height) / float(sprite.Height());
    SDL_FRect src{c.src.x * kx, c.src.y * ky, c.src.w * kx, c.src.h * ky};
    SDL_FRect dst = ToSdl(c.dst);
    // Painted at the size it is shown at: exactly that many whole pixels, so that the renderer
    // copies it instead of resampling it by a fraction of a pixel. The corner lands where the
    // frame signature puts it.
    const float sw = std::round(src.w), sh = std::round(src.h);
    if (c.angle == 0 && std::abs(dst.w - sw) < 1 && std::abs(dst.h - sh) < 1 &&
        std::abs(src.w - sw) < 0.01f && std::abs(src.h - sh) < 0.01f) {
        const RectF at = PixelPlacement(c.dst);
        dst = {at.x, at.y, sw, sh};
    }
    const bool copy = c.color.a >= 1.f && t.opaque;
    const SDL_BlendMode mode = blend ? *blend : copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (t.tiles.empty()) {
        SDL_SetTextureBlendMode(t.texture, mode);
        DrawTexture(t.texture, &src, c, dst);
        return;
    }
    // A picture in tiles: each tile draws its share of the source where it lands, which on
    // a 1:1 copy is whole pixels again.
    const RectF srcRect{src.x, src.y, src.w, src.h};
    const float fx = dst.w / src.w, fy = dst.h / src.h;
    for (const TextureTile& tile : t.tiles) {
        const RectF at{float(tile.at.x), float(tile.at.y), float(tile.at.w), float(tile.at.h)};
        const RectF part = RectF::Intersect(srcRect, at);
        if (part.w <= 0 || part.h <= 0) continue;
        const SDL_FRect from{part.x - at.x, part.y - at.y, part.w, part.h};
        // A flipped picture has its tiles in mirrored places; a turned one turns about its
        // own middle, not each tile's.
        const float left = c.flipX ? srcRect.XMax() - part.XMax() : part.x - src.x,
                    top = c.flipY ? srcRect.YMax() - part.YMax() : part.y - src.y;
        const SDL_FRect to{dst.x + left * fx, dst.y + top * fy, part.w * fx, part.h * fy};
        const SDL_FPoint middle{dst.x + 0.5f * dst.w - to.x, dst.y + 0.5f * dst.h - to.y};
        SDL_SetTextureBlendMode(tile.texture, mode);
        DrawTexture(tile.texture, &from, c, to, &middle);
    }
}

std::size_t DrawListRenderer::SliceGroupEnd(const DrawList& list, std::size_t first) const {
    const DrawCommand& a = list.commands[first];
    std::size_t end = first + 1;
    while (end < list.commands.size()) {
        const DrawCommand& b = list.commands[end];
        if (b.kind != DrawCommand::Kind::Sprite || b.sprite != a.sprite ||
            b.slice <= list.commands[end - 1].slice || b.artScale != a.artScale ||
            b.clip != a.clip || b.angle != 0 || b.flipX || b.flipY || !(b.color == a.color))
            break;
        ++end;
    }
    return end;
}

RectF DrawListRenderer::SliceBounds(const DrawList& list, std::size_t first,
                                    std::size_t end) const {
    // The pieces meet on whole pixels; together they cover this rectangle.
    RectF bounds = PixelPlacement(list.commands[first].dst);
    for (std::size_t k = first + 1; k < end; ++k)
        bounds = RectF::Union(bounds, PixelPlacement(list.commands[k].dst));
    return bounds;
}

std::size_t DrawListRenderer::OutsideDamage(const DrawList& list, std::size_t i) const {
    // A frame drawn again only where it changed: a call wholly outside that part puts no pixel
    // inside the clip, yet costs a GL driver its whole setup (a still level's pointer frame
    // issued a few hundred of them for one small square). A label is always drawn: its shadow
    // reaches past its rectangle.
    const DrawCommand& c = list.commands[i];
    if (c.kind == DrawCommand::Kind::Text) return 0;
    std::size_t end = i + 1;
    RectF bounds = PixelPlacement(c.dst);
    if (c.angle != 0) {
        const float r = 0.5f * std::hypot(c.dst.w, c.dst.h) + 1.f;
        const Vec2 m = c.dst.Center();
        bounds = {m.x - r, m.y - r, 2 * r, 2 * r};
    } else if (c.kind == DrawCommand::Kind::Sprite && c.slice >= 0) {
        end = SliceGroupEnd(list, i);  // a sliced picture's pieces go together
        bounds = SliceBounds(list, i, end);
    }
    const RectF meet = RectF::Intersect(bounds, *damage_);
    return meet.w > 0 && meet.h > 0 ? 0 : end - i;
}

SDL_Texture* DrawListRenderer::SlicedComposite(const DrawList& list, std::size_t first,
                                               std::size_t end, RectF& bounds) {
    const DrawCommand& head = list.commands[first];
    if (head.angle != 0 || head.flipX || head.flipY) return nullptr;
    bounds = SliceBounds(list, first, end);
    return textures_.Composites().Get(*head.sprite, int(bounds.w), int(bounds.h), head.artScale,
                                      [&] {
                                          for (std::size_t k = first; k < end; ++k) {
                                              DrawCommand piece = list.commands[k];
                                              piece.color = Color::White();
                                              piece.dst.x -= bounds.x;
                                              piece.dst.y -= bounds.y;
                                              DrawSprite(piece, SDL_BLENDMODE_NONE);
                                          }
                                      });
}

bool DrawListRenderer::DrawSliced(const DrawList& list, std::size_t first, std::size_t end) {
    RectF bounds;
    SDL_Texture* t = SlicedComposite(list, first, end, bounds);
    if (!t) return false;
    const DrawCommand& head = list.commands[first];
    // The target switch dropped the clip: set it again.
    clip_ = -2;
    SetClip(list, head.clip);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    DrawTexture(t, nullptr, head, ToSdl(bounds));
    return true;
}

std::optional<SDL_FRect> DrawListRenderer::LabelDst(const DrawCommand& c, SDL_Texture** texture) {
    const ui::Text& text = *c.text;
    const float scale = c.textScale;
    LabelTexture lt = labels_.Get(text, c.textPixelSize, WrapWidth(c));
    if (!lt.texture || scale <= 0) return std::nullopt;
    if (texture) *texture = lt.texture;
    // Alignment places the text's own box; the texture holds its shadow around it.
    float w = float(lt.textWidth) * scale, h = float(lt.textHeight) * scale;
    int col = int(text.Alignment()) % 3, row = int(text.Alignment()) / 3;
    const float x = c.dst.x + (c.dst.w - w) * 0.5f * float(col),
                y = c.dst.y + (c.dst.h - h) * 0.5f * float(row);
    return SDL_FRect{x - float(lt.textX) * scale, y - float(lt.textY) * scale,
                     float(lt.width) * scale, float(lt.height) * scale};
}

RectF DrawListRenderer::LabelPlace(const DrawCommand& c) {
    const std::optional<SDL_FRect> d = LabelDst(c, nullptr);
    return d ? RectF{d->x, d->y, d->w, d->h} : RectF{};
}

void DrawListRenderer::DrawText(const DrawCommand& c) {
    SDL_Texture* texture = nullptr;
    const std::optional<SDL_FRect> dst = LabelDst(c, &texture);
    if (current_ < labelPlaces_.size())
        labelPlaces_[current_] = dst ? RectF{dst->x, dst->y, dst->w, dst->h} : RectF{};
    if (dst) DrawTexture(texture, nullptr, c, *dst);
}

bool DrawListRenderer::Execute(const DrawList& list, const RectF* damage) {
    const Color bg = list.clearColor;
    labelPlaces_.assign(list.commands.size(), std::nullopt);
    damage_ = damage;
    // Under a cover over the whole screen (a scene loading) nothing before the cover shows:
    // it is not drawn, and what it will need is painted on workers meanwhile.
    std::size_t first = list.commands.size();
    while (first > 0 && !CoversFrame(list, list.commands[first - 1])) --first;
    const bool covered = first > 0;
    if (covered) {
        --first;
        PrepareHidden(list, first);
    }
    // A screen shown for the first time: its pictures are painted on every core at once
    // rather than one after another as the list reaches them.
    PaintFirstShows(list, first);
    FindPanelInside(list, first);
    clip_ = -2;
    SetClip(list, -1);
    // A backdrop that covers the whole frame makes clearing it first wasted work.
    if (!covered) {
        // A clear background stays clear in a picture (icons); the window ignores alpha.
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
        if (damage) {
            // Clearing ignores the clip rectangle: the damage is filled instead.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            const SDL_FRect d = ToSdl(*damage);
            SDL_RenderFillRectF(renderer_, &d);
        } else {
            SDL_RenderClear(renderer_);
        }
    }
    inexact_ = false;
    for (std::size_t i = first; i < list.commands.size() && !inexact_; ++i) {
        if (const std::size_t n = damage_ ? OutsideDamage(list, i) : 0) {
            i += n - 1;
            continue;
        }
        const DrawCommand& c = list.commands[i];
        current_ = i;
        SetClip(list, c.clip);
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                if (c.slice >= 0) {
                    const std::size_t end = SliceGroupEnd(list, i);
                    if (end > i + 1 && DrawSliced(list, i, end)) {
                        i = end - 1;
                        break;
                    }
                }
                DrawSprite(c);
                break;
            case DrawCommand::Kind::Fill:
                if (c.angle == 0 && c.color.a < 1.f &&
                    BlendFillInWindow(PixelPlacement(c.dst), c.color))
                    break;
                if (c.angle == 0) {
                    // A plain fill: no texture to stretch, and no blending when it is opaque.
                    SDL_SetRenderDrawBlendMode(
                        renderer_, c.color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g),
                                           Byte(c.color.b), Byte(c.color.a));
                    const SDL_FRect r = ToSdl(PixelPlacement(c.dst));
                    SDL_RenderFillRectF(renderer_, &r);
                } else {
                    DrawTexture(textures_.Store().White(), nullptr, c, ToSdl(c.dst));
                }
                break;
            case DrawCommand::Kind::Text:
                DrawText(c);
                break;
        }
    }
    damage_ = nullptr;
    insideAt_ = 0;
    clip_ = -2;
    SetClip(list, -1);
    if (inexact_) {
        inexact_ = false;
        Execute(list);
        return false;
    }
    return true;
}

}  // namespace eng::sdl
