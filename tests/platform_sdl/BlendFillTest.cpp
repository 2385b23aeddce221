// A see-through fill blended straight into the window's pixels must leave the very pixels
// SDL's own software fill leaves: the veil under a panel looks the same either way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/platform/sdl/DrawListRenderer.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Noise(Uint32 format, int w, int h, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = rng();
    }
    return s;
}

std::vector<Uint32> Pixels(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

struct Case {
    Uint32 format;
    SDL_Rect rect;
    Uint8 r, g, b, a;
};

TEST(BlendFill, LeavesThePixelsOfSdlsOwnBlendedFill) {
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, {0, 0, 37, 23}, 13, 8, 38, 158},  // the veil, whole
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 37, 23}, 13, 8, 38, 158},
        {SDL_PIXELFORMAT_RGB888, {3, 2, 9, 5}, 255, 255, 255, 89},      // a band, odd width
        {SDL_PIXELFORMAT_ARGB8888, {5, 1, 30, 20}, 255, 0, 128, 1},     // nearly clear
        {SDL_PIXELFORMAT_ARGB8888, {-4, -3, 60, 40}, 0, 0, 0, 254},     // past every edge
        {SDL_PIXELFORMAT_RGB888, {30, 20, 20, 20}, 200, 100, 50, 128},  // past the corner
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetPixelFormatName(c.format) << " rect " << c.rect.x << "," << c.rect.y
                     << " " << c.rect.w << "x" << c.rect.h << " alpha " << int(c.a));
        Surface ours = Noise(c.format, 37, 23, seed), sdls = Noise(c.format, 37, 23, seed);
        ++seed;
        ASSERT_TRUE(eng::sdl::BlendFill(ours.get(), c.rect, c.r, c.g, c.b, c.a));
        SDL_Renderer* soft = SDL_CreateSoftwareRenderer(sdls.get());
        ASSERT_NE(soft, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(soft, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(soft, &c.rect);
        SDL_RenderFlush(soft);
        SDL_DestroyRenderer(soft);
        const auto a = Pixels(ours.get()), b = Pixels(sdls.get());
        int differing = 0, first = -1;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                if (first < 0) first = int(i);
                ++differing;
            }
        EXPECT_EQ(differing, 0) << "first at pixel " << first << ": " << std::hex
                                << (first >= 0 ? a[std::size_t(first)] : 0) << " against "
                                << (first >= 0 ? b[std::size_t(first)] : 0);
    }
}

TEST(BlendFill, RefusesAFormatItCannotBlend) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
    const auto before = Pixels(s.get());
    EXPECT_FALSE(eng::sdl::BlendFill(s.get(), {0, 0, 4, 4}, 1, 2, 3, 100));
    EXPECT_EQ(Pixels(s.get()), before);
}

}  // namespace
