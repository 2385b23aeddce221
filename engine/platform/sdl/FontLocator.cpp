#include "engine/platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "engine/core/Errors.h"

namespace eng::sdl {
namespace {

std::string Match(const char* pattern) {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace

std::string FontLocator::Find(bool bold) {
    const char* pattern = bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans";
    std::string file = Match(pattern);
    // Fontconfig answers with its best substitute when DejaVu is missing; only take DejaVu.
    if (!file.empty() && file.find("DejaVu") != std::string::npos && std::filesystem::exists(file))
        return file;
    std::string fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(fallback)) return fallback;
    if (!file.empty()) return file;
    throw EngineError(std::string("font '") + pattern +
                      "' not found; install the fonts-dejavu-core package");
}

}  // namespace eng::sdl
