// The fonts in the browser: the font renderer is linked into the program (nothing is loaded
// by name there) and the two DejaVu files come with the site's data, so there is no font
// finder to ask.
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace eng::sdl {
namespace {

// Where the site's data file puts them (see cmake/Web.cmake).
constexpr const char* kRegular = "/fonts/DejaVuSans.ttf";
constexpr const char* kBold = "/fonts/DejaVuSans-Bold.ttf";

struct Loaded {
    LoadedFonts fonts{};
    std::string error;  // empty when the fonts are ready
};

Loaded Load() {
    Loaded r;
    FontLibrary& l = r.fonts.library;
    l.Init = &::TTF_Init;
    l.OpenFont = &::TTF_OpenFont;
    l.OpenFontRW = &::TTF_OpenFontRW;
    l.CloseFont = &::TTF_CloseFont;
    l.SetFontHinting = &::TTF_SetFontHinting;
    l.SetFontOutline = &::TTF_SetFontOutline;
    l.SetFontWrappedAlign = &::TTF_SetFontWrappedAlign;
    l.RenderUTF8_Blended = &::TTF_RenderUTF8_Blended;
    l.RenderUTF8_Blended_Wrapped = &::TTF_RenderUTF8_Blended_Wrapped;
    for (const char* file : {kRegular, kBold})
        if (!std::filesystem::exists(file)) {
            r.error = std::string("font file ") + file + " is missing from the site's data";
            return r;
        }
    if (l.Init() != 0) {
        r.error = std::string("SDL_ttf would not start: ") + SDL_GetError();
        return r;
    }
    r.fonts.regular = kRegular;
    r.fonts.bold = kBold;
    return r;
}

}  // namespace

const LoadedFonts& LoadedFonts::Get() {
    static const Loaded* loaded = new Loaded(Load());
    if (!loaded->error.empty()) throw EngineError(loaded->error);
    return loaded->fonts;
}

void SdlDeleter::operator()(TTF_Font* f) const {
    LoadedFonts::Get().library.CloseFont(f);
}

}  // namespace eng::sdl
