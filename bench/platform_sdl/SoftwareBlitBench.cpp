// What the software blitter (engine/platform/sdl/SoftwareBlit) saves against SDL's own
// software blits that leave the same pixels: a picture with every alpha laid over a phone-sized
// window surface (plain and faded), and the see-through veil under a panel over all of it.
// Each pair runs the same work both ways.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>

#include "engine/platform/sdl/SoftwareBlit.h"

namespace {

// Lets a unique_ptr own an SDL surface, so each benchmark's surfaces are freed when it returns,
// after its timed loop.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int kWindowW = 1080, kWindowH = 1920, kPicture = 512;

// The pitch counts bytes and may exceed width * 4, so the row offset is added to a byte pointer
// before the cast to pixels.
Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

Surface Window() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGB888));
    // The fixed seed gives both benchmarks of a pair the same starting pixels.
    std::mt19937 rng(1);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) Row(s.get(), y)[x] = rng() & 0xFFFFFF;
    return s;
}

// Like the art: opaque middles, clear corners, soft edges between them.
Surface Picture() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 rng(2);
    const float c = kPicture / 2.f;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            // Squared distance from the centre over the squared half width: 0 in the middle, 1
            // where the circle touches the edges, about 2 in the corners.
            const float d = ((x - c) * (x - c) + (y - c) * (y - c)) / (c * c);
            // The factor 5 stretches the band from 0.8 to 1 over the full alpha range: d = 0.9
            // gives 0.1 * 5 * 255, cut to 127.
            const Uint32 alpha = d < 0.8f ? 255 : d > 1.f ? 0 : Uint32((1.f - d) * 5 * 255);
            Row(s.get(), y)[x] = alpha << 24 | (rng() & 0xFFFFFF);
        }
    return s;
}

void Blit(benchmark::State& state, bool ours, Uint8 alpha) {
    const Surface window = Window(), picture = Picture();
    const eng::sdl::PictureRows rows{static_cast<const Uint32*>(picture->pixels), picture->pitch,
                                     picture->w, picture->h};
    const SDL_Rect from{0, 0, kPicture, kPicture}, clip{0, 0, kWindowW, kWindowH};
    const eng::sdl::CopyLook look{SDL_BLENDMODE_BLEND, 255, 255, 255, alpha};
    // SDL's path takes the blend mode and fade from the surface, while ours takes the same two
    // from `look`; change them together or the pair stops doing equal work.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(picture.get(), alpha);
    for (auto _ : state) {
        // Only whole pictures are laid, so nothing is clipped: x is 0 or 512 and y is 0, 512 or
        // 1024, six blits a round.
        for (int y = 0; y + kPicture <= kWindowH; y += kPicture)
            for (int x = 0; x + kPicture <= kWindowW; x += kPicture) {
                if (ours) {
                    eng::sdl::BlitPicture(rows, from, window.get(), {x, y}, clip, look);
                } else {
                    // SDL_BlitSurface writes the final rectangle back into dst and ignores its
                    // width and height on input, so it is built anew for each blit.
                    SDL_Rect src = from, dst{x, y, 0, 0};
                    SDL_BlitSurface(picture.get(), &src, window.get(), &dst);
                }
            }
        benchmark::DoNotOptimize(window->pixels);
    }
}

void BM_BlitPictures_Ours(benchmark::State& state) {
    Blit(state, true, 255);
}
void BM_BlitPictures_Sdl(benchmark::State& state) {
    Blit(state, false, 255);
}
void BM_BlitFadedPictures_Ours(benchmark::State& state) {
    // 217 of 255 is a fade to about 85%.
    Blit(state, true, 217);
}
void BM_BlitFadedPictures_Sdl(benchmark::State& state) {
    Blit(state, false, 217);
}
BENCHMARK(BM_BlitPictures_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitPictures_Sdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitFadedPictures_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitFadedPictures_Sdl)->Unit(benchmark::kMillisecond);

void BM_VeilOverTheWindow_Ours(benchmark::State& state) {
    const Surface window = Window();
    for (auto _ : state) {
        // The window is not refilled between rounds, so each veil blends over the previous one's
        // result.
        eng::sdl::BlendFill(window.get(), {0, 0, kWindowW, kWindowH}, 13, 8, 38, 158);
        benchmark::DoNotOptimize(window->pixels);
    }
}
void BM_VeilOverTheWindow_Sdl(benchmark::State& state) {
    const Surface window = Window();
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(window.get());
    SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(soft, 13, 8, 38, 158);
    const SDL_Rect all{0, 0, kWindowW, kWindowH};
    for (auto _ : state) {
        SDL_RenderFillRect(soft, &all);
        // SDL may queue render commands; the flush makes the fill happen inside the timed round.
        SDL_RenderFlush(soft);
        benchmark::DoNotOptimize(window->pixels);
    }
    // The renderer draws into the window surface, so it goes first; the surface is freed on
    // return.
    SDL_DestroyRenderer(soft);
}
BENCHMARK(BM_VeilOverTheWindow_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeilOverTheWindow_Sdl)->Unit(benchmark::kMillisecond);

}  // namespace
