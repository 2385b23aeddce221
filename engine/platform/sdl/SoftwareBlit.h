#pragma once
// Drawing straight into the 32-bit pixels of a software surface (the window's, when the
// software renderer draws into it), with the very sums SDL's own software blits use, so the
// pixels are the same; four pixels at a time where SDL goes one by one or divides.
// Kept for bench/platform_sdl/SoftwareBlitBench.cpp, each pair the same work both ways on a
// 1080x1920 window (release build, medians of 5): pictures blended 0.42 ms against SDL's
// 1.07 ms (BM_BlitPictures_*), faded 1.61 against 5.06 ms (BM_BlitFadedPictures_*), the veil
// over the whole window 0.62 against 2.90 ms (BM_VeilOverTheWindow_*).
#include <SDL.h>

namespace eng::sdl {

/// Blends `a` parts of (r, g, b) into the 32-bit pixels of `rect` (clipped to the surface),
/// with the very sums SDL's own blended fill uses, so the pixels are the same. The surface is
/// ARGB8888 (alpha blended too) or RGB888 (the top byte stays zero). False for other formats.
bool BlendFill(SDL_Surface* surface, SDL_Rect rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

/// A picture's pixels as one 0xAARRGGBB word each (straight alpha), rows `pitch` bytes apart.
struct PictureRows {
    const Uint32* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

/// How a picture is laid over what lies under it: the blend mode and the colour and alpha it
/// is modulated with (255 leaves a channel as it is).
struct CopyLook {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

/// Copies the part `from` of `picture`, unscaled, onto `surface` with its top-left corner at
/// `to`, inside `clip` (and the surface): the pixels SDL_BlitSurface leaves for a surface
/// with the same blend mode and modulation and that clip rectangle. `from` must lie inside
/// the picture. The surface is ARGB8888 or RGB888. False, with nothing drawn, for what SDL
/// does in other ways: other formats, blend modes other than none and blend.
bool BlitPicture(const PictureRows& picture, SDL_Rect from, SDL_Surface* surface, SDL_Point to,
                 SDL_Rect clip, CopyLook look);

}  // namespace eng::sdl
