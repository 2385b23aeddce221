#pragma once
// 32-bit software surfaces for the tests that hold our own pixel loops against SDL's.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline Uint32* SurfaceRow(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

/// A surface of random words, the same for the same seed.
inline Surface NoiseSurface(Uint32 format, int w, int h, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SurfaceRow(s.get(), y)[x] = rng();
    return s;
}

inline std::vector<Uint32> SurfaceWords(SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), SurfaceRow(s, y), SurfaceRow(s, y) + s->w);
    return out;
}

/// Success when both pictures (rows of `width` words) hold the same words; else how many
/// differ and the first.
inline testing::AssertionResult SameWords(const std::vector<Uint32>& a,
                                          const std::vector<Uint32>& b, int width) {
    if (a.size() != b.size())
        return testing::AssertionFailure() << a.size() << " words against " << b.size();
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            if (first < 0) first = int(i);
            ++differing;
        }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << differing << " pixels differ, the first at " << first % width << "," << first / width
           << ": " << std::hex << a[std::size_t(first)] << " against " << b[std::size_t(first)];
}

inline testing::AssertionResult SameWords(SDL_Surface* ours, SDL_Surface* sdls) {
    return SameWords(SurfaceWords(ours), SurfaceWords(sdls), ours->w);
}
