#pragma once
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

namespace eng::sdl {

/// The font renderer's and the font finder's functions. The program does not link them: with
/// the dozen libraries they pull in (the glyph rasteriser, the text shaper and theirs) they
/// would cost every start a tenth of its time before its first frame, which shows no text.
/// They are found by name (TUBESORT_TTF_LIBRARY, TUBESORT_FONTCONFIG_LIBRARY) and loaded
/// together with the game's two font files, on the thread the label cache asks for its font
/// files, beside the first frames.
/// bench/platform_sdl/NamedLibraryBench.cpp measures what each costs a new process that has
/// SDL mapped already (BM_ProcessStart/2 and /3 against /0): 3.5 and 3.6 ms against the
/// floor's 2.45 ms (least of 10 rounds, release build, on a machine under heavy load).
struct FontLibrary {
    // The font renderer.
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_OpenFont) OpenFont;
    decltype(&::TTF_OpenFontRW) OpenFontRW;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_SetFontHinting) SetFontHinting;
    decltype(&::TTF_SetFontOutline) SetFontOutline;
    decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
    // The font finder.
    decltype(&::FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
    decltype(&::FcNameParse) NameParse;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcConfigDestroy) ConfigDestroy;

    /// Loads the font renderer from `renderer` and the font finder from `finder` and finds
    /// every function; nothing, with a line naming the library and why in `why`, when one is
    /// missing or lacks a function (too old). Started neither.
    static std::optional<FontLibrary> LoadFrom(const std::string& renderer,
                                               const std::string& finder, std::string* why);
};

/// The game's fonts, once per process: the library (TUBESORT_TTF_LIBRARY and
/// TUBESORT_FONTCONFIG_LIBRARY), its renderer started, and the regular and bold font files.
struct LoadedFonts {
    FontLibrary library;
    std::string regular, bold;

    /// The fonts, loaded here by the first caller (others wait for it); throws EngineError
    /// with one line saying what is missing (a library, a font file), at every call.
    static const LoadedFonts& Get();
};

}  // namespace eng::sdl
