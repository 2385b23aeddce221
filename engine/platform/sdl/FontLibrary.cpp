/*
 * Opens the two font libraries at run time, looks up by name the functions the game calls in them,
 * and keeps one result for the process. The first LoadedFonts::Get runs Load: LoadFrom fills the
 * function table, Init starts the renderer, and then FontLocator finds the two font files through
 * that same table. A failure is kept as text and thrown again by later calls; loading is not
 * retried.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <dlfcn.h>

#include <exception>

#include "engine/core/Errors.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/SdlHandles.h"

#ifndef TUBESORT_TTF_LIBRARY
#define TUBESORT_TTF_LIBRARY "libSDL2_ttf-2.0.so.0"
#endif
#ifndef TUBESORT_FONTCONFIG_LIBRARY
#define TUBESORT_FONTCONFIG_LIBRARY "libfontconfig.so.1"
#endif

namespace eng::sdl {
namespace {

// One library of the two: opened, and each function looked up in it. The first fault is the
// one reported.
class Opened {
public:
    // The error string is shared with the other Opened. If it already holds a fault, this library
    // is not opened, handle_ stays null and Find does nothing.
    Opened(const char* what, const std::string& file, const char* needs, std::string& error)
        : what_(what), file_(file), needs_(needs), error_(error) {
        if (!error_.empty()) return;
        // RTLD_NOW makes a symbol that cannot be resolved fail here, where it can be reported,
        // instead of at some later call.
        handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            // dlerror clears its message once read, so it is called a single time and kept.
            const char* why = dlerror();
            error_ = std::string("the ") + what + " could not be loaded (" +
                     (why ? std::string(why) : file) + "); install the " + needs + " package";
        }
    }
    template <typename F>
    void Find(const char* name, F& into) {
        if (!handle_) return;
        into = reinterpret_cast<F>(dlsym(handle_, name));
        if (!into && error_.empty())
            error_ = std::string("the ") + what_ + " " + file_ + " has no " + name +
                     " (not the library, or older than the " + needs_ + " package the game needs)";
    }

private:
    const char* what_;
    const std::string& file_;
    const char* needs_;
    std::string& error_;
    // Not closed when this object goes: the function pointers copied out of it would dangle if the
    // library were unloaded.
    void* handle_ = nullptr;
};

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
    // An exception leaving Load would leave the static in Get uninitialised, and the next call
    // would load everything again; it is turned into text here instead.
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
    // Starts with null pointers, and Find leaves them null when its library did not open. The
    // table is handed out only if error is still empty after both libraries.
    FontLibrary l{};
    std::string error;
    Opened ttf("font renderer", renderer, "libsdl2-ttf-2.0-0 (2.20 or later)", error);
    ttf.Find("TTF_Init", l.Init);
    ttf.Find("TTF_OpenFont", l.OpenFont);
    ttf.Find("TTF_OpenFontRW", l.OpenFontRW);
    ttf.Find("TTF_CloseFont", l.CloseFont);
    ttf.Find("TTF_SetFontHinting", l.SetFontHinting);
    ttf.Find("TTF_SetFontOutline", l.SetFontOutline);
    ttf.Find("TTF_SetFontWrappedAlign", l.SetFontWrappedAlign);
    ttf.Find("TTF_RenderUTF8_Blended", l.RenderUTF8_Blended);
    ttf.Find("TTF_RenderUTF8_Blended_Wrapped", l.RenderUTF8_Blended_Wrapped);
    Opened fc("font finder", finder, "libfontconfig1", error);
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
    if (!loaded->error.empty()) throw EngineError(loaded->error);
    return loaded->fonts;
}

void SdlDeleter::operator()(TTF_Font* f) const {
    // A font was opened, so the library is there.
    LoadedFonts::Get().library.CloseFont(f);
}

}  // namespace eng::sdl
