#include "engine/platform/sdl/SoftwareBlit.h"

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {
namespace {

// x / 255 rounded down, for x up to 255 * 255, without a division the loops cannot spread
// over vector lanes.
unsigned Div255(unsigned x) {
    return (x + (x >> 8) + 1) >> 8;
}

Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}
const Uint32* Row(const PictureRows& p, int y) {
    return reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(p.pixels) +
                                           std::ptrdiff_t(y) * p.pitch);
}

#if defined(__SSE2__)
__m128i Load(const Uint32* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store(Uint32* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// x / 255 rounded down in each 16-bit lane (x up to 255 * 255).
__m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), one), 8);
}
// Each pixel's alpha in all four of its 16-bit lanes.
__m128i SpreadAlpha(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
}
#endif

// An unblended copy: the whole word where the surface keeps alpha; where it does not, SDL
// clears the top byte.
void CopyRow(const Uint32* src, Uint32* dst, int n, bool withAlpha) {
    if (withAlpha) {
        std::memcpy(dst, src, std::size_t(n) * 4);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= n; x += 4) Store(dst + x, _mm_and_si128(Load(src + x), rgb));
#endif
    for (; x < n; ++x) dst[x] = src[x] & 0x00FFFFFFu;
}

// A picture blended by its own alpha, unmodulated: SDL's sums for this case take each
// channel times alpha over 256 plus the pixel under it times (255 - alpha) over 256 (alpha
// itself counts its own channel as 255); a clear pixel leaves what is under it and an opaque
// one replaces it, top byte and all, whatever the surface's format.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        const Uint32 weight = shift == 24 ? 255 : a;
        out |= (((sc * weight) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

void BlendRow(const Uint32* src, Uint32* dst, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255),
                  ff = _mm_set1_epi16(0xFF),
                  alphaLane = _mm_setr_epi16(0, 0, 0, 0xFF, 0, 0, 0, 0xFF);
    const auto half = [&](__m128i s, __m128i d) {
        const __m128i a = SpreadAlpha(s);
        const __m128i sw = _mm_or_si128(a, alphaLane), dw = _mm_xor_si128(a, ff);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sw), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, dw), 8));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = Load(src + x);
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), full = _mm_cmpeq_epi32(a, opaque);
        // Runs of clear or opaque pixels (most of a picture) need no sums.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(full) == 0xFFFF) {
            Store(dst + x, s);
            continue;
        }
        const __m128i d = Load(dst + x);
        const __m128i mixed =
            _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        const __m128i keep = _mm_or_si128(clear, full);
        Store(dst + x, _mm_or_si128(_mm_andnot_si128(keep, mixed),
                                    _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(full, s))));
    }
#endif
    for (; x < n; ++x) dst[x] = BlendPixel(src[x], dst[x]);
}

// A modulated picture blended: SDL's sums for this case divide by 255 (rounded down) at
// each step; the picture's colour is weighed by its alpha first. The top byte is blended
// alpha where the surface keeps it, and zero where it does not.
Uint32 ModulatedPixel(Uint32 s, Uint32 d, const CopyLook& look, bool withAlpha) {
    const unsigned sa = Div255((s >> 24) * look.a);
    const unsigned sr = Div255(Div255(((s >> 16) & 0xFF) * look.r) * sa),
                   sg = Div255(Div255(((s >> 8) & 0xFF) * look.g) * sa),
                   sb = Div255(Div255((s & 0xFF) * look.b) * sa);
    const unsigned inv = 255 - sa;
    const Uint32 rgb = (sr + Div255(inv * ((d >> 16) & 0xFF))) << 16 |
                       (sg + Div255(inv * ((d >> 8) & 0xFF))) << 8 |
                       (sb + Div255(inv * (d & 0xFF)));
    return withAlpha ? rgb | (sa + Div255(inv * (d >> 24))) << 24 : rgb;
}

void ModulatedRow(const Uint32* src, Uint32* dst, int n, const CopyLook& look, bool withAlpha) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xFF),
                  alphaLane = _mm_setr_epi16(0, 0, 0, 0xFF, 0, 0, 0, 0xFF),
                  tint = _mm_setr_epi16(look.b, look.g, look.r, look.a, look.b, look.g, look.r,
                                        look.a),
                  keep = _mm_set1_epi32(withAlpha ? -1 : 0x00FFFFFF);
    const auto half = [&](__m128i s, __m128i d) {
        const __m128i tinted = Div255(_mm_mullo_epi16(s, tint));
        const __m128i a = SpreadAlpha(tinted);
        const __m128i weighed = Div255(_mm_mullo_epi16(tinted, _mm_or_si128(a, alphaLane)));
        return _mm_add_epi16(weighed, Div255(_mm_mullo_epi16(d, _mm_xor_si128(a, ff))));
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i s = Load(src + x), d = Load(dst + x);
        const __m128i out =
            _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        Store(dst + x, _mm_and_si128(out, keep));
    }
#endif
    for (; x < n; ++x) dst[x] = ModulatedPixel(src[x], dst[x], look, withAlpha);
}

// A modulated picture copied unblended (the backdrop, shaded): each channel times its
// modulation over 255, rounded down; the top byte is the modulated alpha where the surface
// keeps it, and zero where it does not.
void TintedRow(const Uint32* src, Uint32* dst, int n, const CopyLook& look, bool withAlpha) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(),
                  tint = _mm_setr_epi16(look.b, look.g, look.r, look.a, look.b, look.g, look.r,
                                        look.a),
                  keep = _mm_set1_epi32(withAlpha ? -1 : 0x00FFFFFF);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = Load(src + x);
        const __m128i out =
            _mm_packus_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint)),
                             Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint)));
        Store(dst + x, _mm_and_si128(out, keep));
    }
#endif
    for (; x < n; ++x) {
        const Uint32 s = src[x];
        const Uint32 rgb = Div255(((s >> 16) & 0xFF) * look.r) << 16 |
                           Div255(((s >> 8) & 0xFF) * look.g) << 8 | Div255((s & 0xFF) * look.b);
        dst[x] = withAlpha ? rgb | Div255((s >> 24) * look.a) << 24 : rgb;
    }
}

enum class Sums { Copy, Blend, Modulated, Tinted };
constexpr int kSumsKinds = 4;

void BlitRows(const PictureRows& picture, SDL_Rect from, SDL_Surface* surface, SDL_Point to,
              Sums sums, const CopyLook& look, bool withAlpha) {
    for (int y = 0; y < from.h; ++y) {
        const Uint32* src = Row(picture, from.y + y) + from.x;
        Uint32* dst = Row(surface, to.y + y) + to.x;
        switch (sums) {
            case Sums::Copy:
                CopyRow(src, dst, from.w, withAlpha);
                break;
            case Sums::Blend:
                BlendRow(src, dst, from.w);
                break;
            case Sums::Modulated:
                ModulatedRow(src, dst, from.w, look, withAlpha);
                break;
            case Sums::Tinted:
                TintedRow(src, dst, from.w, look, withAlpha);
                break;
        }
    }
}

// Whether these sums leave SDL's pixels with the SDL this program runs with, on a surface of
// this format: tried once against SDL_BlitSurface over every alpha and a spread of colours.
// Another SDL build may blend another way (its own vector code); then SDL blits as before.
bool SameAsSdl(Sums sums, Uint32 format) {
    struct Verdicts {
        bool same[kSumsKinds][2];
    };
    static const Verdicts verdicts = [] {
        Verdicts v{};
        const CopyLook looks[] = {{SDL_BLENDMODE_NONE, 255, 255, 255, 255},
                                  {SDL_BLENDMODE_BLEND, 255, 255, 255, 255},
                                  {SDL_BLENDMODE_BLEND, 158, 158, 168, 217},
                                  {SDL_BLENDMODE_NONE, 199, 199, 214, 217}};
        const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
        constexpr int w = 256, h = 16;
        std::vector<Uint32> picture(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture[std::size_t(y * w + x)] = Uint32(x) << 24 | Uint32(y * 17) << 16 |
                                                  Uint32((x * 7 + y * 31) & 0xFF) << 8 |
                                                  Uint32((255 - x + y * 5) & 0xFF);
        for (int k = 0; k < kSumsKinds; ++k)
            for (int f = 0; f < 2; ++f) {
                SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
                    picture.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, formats[f]);
                SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, formats[f]);
                if (src && theirs && ours) {
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            Row(theirs, y)[x] = Row(ours, y)[x] =
                                Uint32((x * 3 + y * 40) & 0xFF) * 0x01010101u ^ 0x5A00C3u;
                    SDL_SetSurfaceBlendMode(src, looks[k].blend);
                    SDL_SetSurfaceColorMod(src, looks[k].r, looks[k].g, looks[k].b);
                    SDL_SetSurfaceAlphaMod(src, looks[k].a);
                    SDL_Rect whole{0, 0, w, h};
                    if (SDL_BlitSurface(src, nullptr, theirs, &whole) == 0) {
                        BlitRows({picture.data(), w * 4, w, h}, {0, 0, w, h}, ours, {0, 0}, Sums(k),
                                 looks[k], f == 0);
                        v.same[k][f] = true;
                        for (int y = 0; y < h; ++y)
                            if (std::memcmp(Row(theirs, y), Row(ours, y), w * 4) != 0)
                                v.same[k][f] = false;
                    }
                }
                SDL_FreeSurface(src);
                SDL_FreeSurface(theirs);
                SDL_FreeSurface(ours);
            }
        return v;
    }();
    return verdicts.same[int(sums)][format == SDL_PIXELFORMAT_ARGB8888 ? 0 : 1];
}

}  // namespace

bool BlendFill(SDL_Surface* surface, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    const Uint32 format = surface->format->format;
    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!withAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect whole{0, 0, surface->w, surface->h}, area;
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    const unsigned inva = 255u - a;
    const unsigned ar = Div255(unsigned(r) * a), ag = Div255(unsigned(g) * a),
                   ab = Div255(unsigned(b) * a), aa = withAlpha ? a : 0;
    const Uint32 keep = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
#if defined(__SSE2__)
    // Four pixels at a time, each byte widened to 16 bits (255 * 255 still fits).
    const __m128i zero = _mm_setzero_si128(), scale = _mm_set1_epi16(short(inva)),
                  add = _mm_setr_epi16(short(ab), short(ag), short(ar), short(aa), short(ab),
                                       short(ag), short(ar), short(aa)),
                  mask = _mm_set1_epi32(int(keep));
    const auto blend = [&](__m128i half) {
        return _mm_add_epi16(Div255(_mm_mullo_epi16(half, scale)), add);
    };
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* row = Row(surface, y) + area.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= area.w; x += 4) {
            const __m128i four = Load(row + x);
            const __m128i lo = blend(_mm_unpacklo_epi8(four, zero)),
                          hi = blend(_mm_unpackhi_epi8(four, zero));
            Store(row + x, _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
        }
#endif
        for (; x < area.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 pa = Div255(inva * (p >> 24)) + aa,
                         pr = Div255(inva * ((p >> 16) & 0xFF)) + ar,
                         pg = Div255(inva * ((p >> 8) & 0xFF)) + ag,
                         pb = Div255(inva * (p & 0xFF)) + ab;
            row[x] = ((pa << 24) | (pr << 16) | (pg << 8) | pb) & keep;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool BlitPicture(const PictureRows& picture, SDL_Rect from, SDL_Surface* surface, SDL_Point to,
                 SDL_Rect clip, CopyLook look) {
    const Uint32 format = surface->format->format;
    const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!withAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
    const bool modulated = look.r != 255 || look.g != 255 || look.b != 255 || look.a != 255;
    Sums sums;
    if (look.blend == SDL_BLENDMODE_NONE)
        sums = modulated ? Sums::Tinted : Sums::Copy;
    else if (look.blend == SDL_BLENDMODE_BLEND)
        sums = modulated ? Sums::Modulated : Sums::Blend;
    else
        return false;
    if (from.x < 0 || from.y < 0 || from.w < 0 || from.h < 0 || from.x + from.w > picture.width ||
        from.y + from.h > picture.height)
        return false;
    if (!SameAsSdl(sums, format)) return false;
    // Cut to the clip as SDL cuts a blit: the picture's part shrinks with the place.
    SDL_Rect whole{0, 0, surface->w, surface->h}, inside;
    if (!SDL_IntersectRect(&clip, &whole, &inside)) return true;
    const SDL_Rect place{to.x, to.y, from.w, from.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&place, &inside, &shown)) return true;
    from = {from.x + shown.x - place.x, from.y + shown.y - place.y, shown.w, shown.h};
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    BlitRows(picture, from, surface, {shown.x, shown.y}, sums, look, withAlpha);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace eng::sdl
