/*
 * Loads the font renderer and the font finder at run time, starts the renderer and locates the two
 * font files, once per process. The first call of LoadedFonts::Get runs Load, which takes the
 * function table from LoadFrom, calls Init and then has FontLocator look for the files through
 * that table. A failure at one of these steps is kept as text and thrown by Get as an EngineError.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/NamedLibrary.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/SdlHandles.h"

// The files and packages come from the build's one list, cmake/LoadedLibraries.cmake.
#if !defined(TUBESORT_TTF_LIBRARY) || !defined(TUBESORT_FONTCONFIG_LIBRARY)
#error "the font libraries' names come from cmake/LoadedLibraries.cmake"
#endif

namespace eng::sdl {
namespace {

struct Loaded {
    LoadedFonts fonts{};
    std::string error;  // empty when the fonts are ready
};

Loaded Load() {
    Loaded r;
    std::string why;
    std::optional<FontLibrary> lib =
        FontLibrary::LoadFrom(TUBESORT_TTF_LIBRARY, TUBESORT_FONTCONFIG_LIBRARY, &why);
    if (!lib) {
        r.error = why;
        return r;
    }
    r.fonts.library = *lib;
    if (lib->Init() != 0) {
        r.error = std::string("SDL_ttf would not start: ") + SDL_GetError();
        return r;
    }
    // Caught here so that the failure is remembered: an exception leaving Load would leave the
    // static in Get unset, and the next call would load everything again.
    try {
        FontLocator::Files files = FontLocator::Find(*lib);
        r.fonts.regular = std::move(files.regular);
        r.fonts.bold = std::move(files.bold);
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    return r;
}

}  // namespace

std::optional<FontLibrary> FontLibrary::LoadFrom(const std::string& renderer,
                                                 const std::string& finder, std::string* why) {
    // The pointers start null, and the table is handed out only if `error` is still empty after
    // both libraries, so a partly filled one never reaches a caller.
    FontLibrary l{};
    std::string error;
    NamedLibrary ttf("font renderer", renderer, TUBESORT_TTF_PACKAGE, error);
    ttf.Find("TTF_Init", l.Init);
    ttf.Find("TTF_OpenFont", l.OpenFont);
    ttf.Find("TTF_OpenFontRW", l.OpenFontRW);
    ttf.Find("TTF_CloseFont", l.CloseFont);
    ttf.Find("TTF_SetFontHinting", l.SetFontHinting);
    ttf.Find("TTF_SetFontOutline", l.SetFontOutline);
    ttf.Find("TTF_SetFontWrappedAlign", l.SetFontWrappedAlign);
    ttf.Find("TTF_RenderUTF8_Blended", l.RenderUTF8_Blended);
    ttf.Find("TTF_RenderUTF8_Blended_Wrapped", l.RenderUTF8_Blended_Wrapped);
    NamedLibrary fc("font finder", finder, TUBESORT_FONTCONFIG_PACKAGE, error);
    fc.Find("FcInitLoadConfigAndFonts", l.InitLoadConfigAndFonts);
    fc.Find("FcNameParse", l.NameParse);
    fc.Find("FcConfigSubstitute", l.ConfigSubstitute);
    fc.Find("FcDefaultSubstitute", l.DefaultSubstitute);
    fc.Find("FcFontMatch", l.FontMatch);
    fc.Find("FcPatternGetString", l.PatternGetString);
    fc.Find("FcPatternDestroy", l.PatternDestroy);
    fc.Find("FcConfigDestroy", l.ConfigDestroy);
    if (error.empty()) return l;
    if (why) *why = std::move(error);
    return std::nullopt;
}

const LoadedFonts& LoadedFonts::Get() {
    // Never unloaded, nor the renderer stopped: fonts may be closed up to the program's end.
    static const Loaded* loaded = new Loaded(Load());
    // The load is not tried again: after a failure each later call throws the same text.
    if (!loaded->error.empty()) throw EngineError(loaded->error);
    return loaded->fonts;
}

void SdlDeleter::operator()(TTF_Font* f) const {
    // A font was opened, so the library is there.
    LoadedFonts::Get().library.CloseFont(f);
}

}  // namespace eng::sdl
