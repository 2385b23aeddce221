// A see-through fill blended straight into the window's pixels must leave the very pixels
// SDL's own software fill leaves: the veil under a panel looks the same either way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "engine/platform/sdl/SoftwareBlit.h"
#include "platform_sdl/SurfacePixels.h"

namespace {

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
        Surface ours = NoiseSurface(c.format, 37, 23, seed),
                sdls = NoiseSurface(c.format, 37, 23, seed);
        ++seed;
        ASSERT_TRUE(eng::sdl::BlendFill(ours.get(), c.rect, c.r, c.g, c.b, c.a));
        SDL_Renderer* soft = SDL_CreateSoftwareRenderer(sdls.get());
        ASSERT_NE(soft, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(soft, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(soft, &c.rect);
        SDL_RenderFlush(soft);
        SDL_DestroyRenderer(soft);
        EXPECT_TRUE(SameWords(ours.get(), sdls.get()));
    }
}

TEST(BlendFill, RefusesAFormatItCannotBlend) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
    const auto before = SurfaceWords(s.get());
    EXPECT_FALSE(eng::sdl::BlendFill(s.get(), {0, 0, 4, 4}, 1, 2, 3, 100));
    EXPECT_EQ(SurfaceWords(s.get()), before);
}

}  // namespace
