// A picture copied straight into a software surface must leave the very pixels SDL's own blit
// leaves for the same blend mode, tint and clip: the frame looks the same either way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/sdl/SoftwareBlit.h"
#include "platform_sdl/SurfacePixels.h"

namespace {

// A picture with what art has: every alpha with many colours (rows 0..15), then rows of
// clear and opaque runs whose ends fall on and off four-pixel boundaries, and a mixed row
// where a clear or opaque pixel sits among see-through ones.
Surface Picture(int w, int h, unsigned seed) {
    // The pixels are 32-bit words with alpha in the top byte, the layout that the shift at the end
    // of the loop writes.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // A fixed seed gives the same picture on each run, so a mismatch can be reproduced.
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 rgb = rng() & 0xFFFFFF;
            Uint32 alpha;
            // The pattern repeats after 20 rows: a picture 40 high holds each kind of row twice,
            // while one 16 high has only the default rows.
            switch (y % 20) {
                case 16:  // clear, then opaque, in runs of 3, 5, 8, 13...
                    alpha = (x / 3 + x / 5 + x / 13) % 2 ? 255 : 0;
                    break;
                // Runs of 7 clear and 4 opaque pixels repeat every 11. As 11 and 4 share no
                // factor, the run ends drift through all four offsets within a group of four
                // pixels.
                case 17:
                    alpha = x % 11 < 7 ? 0 : 255;
                    break;
                // One clear and one opaque pixel, then three half see-through ones, so that a
                // group of four pixels is always mixed.
                case 18:
                    alpha = x % 5 == 0 ? 0 : x % 5 == 1 ? 255 : 128;
                    break;
                case 19:
                    alpha = rng() & 0xFF;
                    break;
                default:
                    // Alpha climbs by one per pixel and wraps at 256, so a row 261 wide holds all
                    // 256 values. Each row starts 61 further on: row 1 at 61, row 5 at 305 & 255 =
                    // 49.
                    alpha = Uint32(x + 61 * (y % 20)) & 0xFF;
            }
            SurfaceRow(s.get(), y)[x] = alpha << 24 | rgb;
        }
    return s;
}

// One copy to compare: `from` is the part of the picture, `to` is where its top-left corner lands,
// and `clip` is in the coordinates of the target surface, not the picture.
struct Case {
    const char* what;
    Uint32 format;
    eng::sdl::CopyLook look;
    SDL_Rect from;
    SDL_Point to;
    SDL_Rect clip;
};

// The surface is 22 wider and 21 higher than the picture, so a whole copy placed at (21, 20) still
// fits, ending at 282 x 60.
constexpr int kW = 283, kH = 61;  // the surface; the picture is 261 x 40

TEST(BlitPicture, LeavesThePixelsOfSdlsOwnBlit) {
    const SDL_Rect whole{0, 0, kW, kH};
    // The values after the blend mode are red, green, blue and alpha multipliers, where 255
    // changes nothing: 217 keeps about 85%. With alpha 0 a blended copy must leave the target as
    // it was.
    const eng::sdl::CopyLook blend{SDL_BLENDMODE_BLEND}, none{SDL_BLENDMODE_NONE},
        faded{SDL_BLENDMODE_BLEND, 255, 255, 255, 217},
        tinted{SDL_BLENDMODE_BLEND, 255, 200, 61, 255},
        greyed{SDL_BLENDMODE_BLEND, 158, 158, 168, 217},
        gone{SDL_BLENDMODE_BLEND, 255, 255, 255, 0}, shaded{SDL_BLENDMODE_NONE, 199, 199, 214, 255},
        shadedFaded{SDL_BLENDMODE_NONE, 255, 200, 61, 217};
    // Placement and clip decide which picture pixels are used. At (-7, -9) with a 100 x 20 clip,
    // the copy starts at picture pixel (7, 9). The part from (2, 1) put at (40, 30) under a clip
    // at (45, 33) starts at (7, 4) and shows 101 x 17 pixels. At (250, 50) only 33 x 11 pixels lie
    // on the surface.
    const Case cases[] = {
        {"blended, whole", SDL_PIXELFORMAT_RGB888, blend, {0, 0, 261, 40}, {3, 5}, whole},
        {"blended, whole", SDL_PIXELFORMAT_ARGB8888, blend, {0, 0, 261, 40}, {3, 5}, whole},
        {"blended, odd part", SDL_PIXELFORMAT_RGB888, blend, {5, 3, 37, 31}, {1, 2}, whole},
        {"blended, past every edge",
         SDL_PIXELFORMAT_RGB888,
         blend,
         {0, 0, 261, 40},
         {-7, -9},
         {0, 0, 100, 20}},
        {"blended, cut by a clip",
         SDL_PIXELFORMAT_ARGB8888,
         blend,
         {2, 1, 250, 39},
         {40, 30},
         {45, 33, 101, 17}},
        {"blended, past the far corner",
         SDL_PIXELFORMAT_RGB888,
         blend,
         {0, 0, 261, 40},
         {250, 50},
         whole},
        {"copied", SDL_PIXELFORMAT_RGB888, none, {0, 0, 261, 40}, {-2, 4}, whole},
        {"copied", SDL_PIXELFORMAT_ARGB8888, none, {9, 2, 201, 37}, {11, 1}, {5, 5, 99, 99}},
        {"faded", SDL_PIXELFORMAT_RGB888, faded, {0, 0, 261, 40}, {1, 1}, whole},
        {"faded", SDL_PIXELFORMAT_ARGB8888, faded, {3, 0, 258, 40}, {0, 0}, whole},
        {"tinted", SDL_PIXELFORMAT_RGB888, tinted, {0, 0, 261, 40}, {21, 20}, whole},
        {"tinted and faded",
         SDL_PIXELFORMAT_ARGB8888,
         greyed,
         {1, 1, 259, 38},
         {-3, 2},
         {0, 0, 150, 60}},
        {"tinted and faded", SDL_PIXELFORMAT_RGB888, greyed, {0, 0, 261, 40}, {7, 6}, whole},
        {"faded away", SDL_PIXELFORMAT_RGB888, gone, {0, 0, 261, 40}, {0, 0}, whole},
        {"copied tinted", SDL_PIXELFORMAT_RGB888, shaded, {0, 0, 261, 40}, {5, -3}, whole},
        {"copied tinted", SDL_PIXELFORMAT_ARGB8888, shaded, {3, 2, 250, 37}, {1, 9}, whole},
        {"copied tinted and faded",
         SDL_PIXELFORMAT_ARGB8888,
         shadedFaded,
         {0, 0, 261, 40},
         {2, 2},
         {4, 0, 97, 50}},
        {"copied tinted and faded",
         SDL_PIXELFORMAT_RGB888,
         shadedFaded,
         {0, 0, 261, 40},
         {0, 0},
         whole},
        {"nothing inside the clip",
         SDL_PIXELFORMAT_RGB888,
         blend,
         {0, 0, 261, 40},
         {0, 0},
         {270, 0, 10, 10}},
    };
    const Surface picture = Picture(261, 40, 7);
    // The rows point into the picture's own pixels without owning them, so the picture must
    // outlive them. SDL's pitch is in bytes, not pixels.
    const eng::sdl::PictureRows rows{static_cast<const Uint32*>(picture->pixels), picture->pitch,
                                     picture->w, picture->h};
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " onto " << SDL_GetPixelFormatName(c.format)
                                        << " at " << c.to.x << "," << c.to.y);
        // Both targets start from the same noise, so a difference afterwards comes from the copy,
        // and blending is checked over varied colours. The seed changes with each case.
        const Surface ours = NoiseSurface(c.format, kW, kH, seed),
                      sdls = NoiseSurface(c.format, kW, kH, seed);
        ++seed;
        // A copy with nothing inside the clip must also return true: it was handled, with no pixel
        // to write.
        ASSERT_TRUE(eng::sdl::BlitPicture(rows, c.from, ours.get(), c.to, c.clip, c.look));
        // SDL keeps these settings on the source surface between blits, so all of them are set
        // again for each case; otherwise a tint would carry over into the next one.
        SDL_SetSurfaceBlendMode(picture.get(), c.look.blend);
        SDL_SetSurfaceColorMod(picture.get(), c.look.r, c.look.g, c.look.b);
        SDL_SetSurfaceAlphaMod(picture.get(), c.look.a);
        SDL_SetClipRect(sdls.get(), &c.clip);
        // SDL_BlitSurface takes only the position from `to` and writes the clipped rectangle back
        // into it, so it gets copies and the case stays unchanged.
        SDL_Rect from = c.from, to{c.to.x, c.to.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture.get(), &from, sdls.get(), &to), 0) << SDL_GetError();
        EXPECT_TRUE(SameWords(ours.get(), sdls.get()));
    }
}

TEST(BlitPicture, RefusesWhatSdlDrawsAnotherWay) {
    const Surface picture = Picture(16, 16, 3);
    const eng::sdl::PictureRows rows{static_cast<const Uint32*>(picture->pixels), picture->pitch,
                                     16, 16};
    struct Refusal {
        const char* what;
        Uint32 format;
        eng::sdl::CopyLook look;
        SDL_Rect from;
    };
    // Each row has one reason to be refused: a target with red and blue swapped, a blend mode that
    // adds, or a source part whose right edge is at 4 + 16 = 20 in a picture 16 wide.
    const Refusal refusals[] = {
        {"another layout", SDL_PIXELFORMAT_ABGR8888, {SDL_BLENDMODE_BLEND}, {0, 0, 16, 16}},
        {"added light", SDL_PIXELFORMAT_RGB888, {SDL_BLENDMODE_ADD}, {0, 0, 16, 16}},
        {"a part reaching out of the picture",
         SDL_PIXELFORMAT_RGB888,
         {SDL_BLENDMODE_BLEND},
         {4, 0, 16, 16}},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const Surface s = NoiseSurface(r.format, 20, 20, 5);
        // A refusal must come before the first write: a caller that falls back to another way of
        // drawing needs the target untouched.
        const auto before = SurfaceWords(s.get());
        EXPECT_FALSE(eng::sdl::BlitPicture(rows, r.from, s.get(), {0, 0}, {0, 0, 20, 20}, r.look));
        EXPECT_EQ(SurfaceWords(s.get()), before);
    }
}

}  // namespace
