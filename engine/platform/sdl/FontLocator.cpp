/*
 * Turns the regular and bold face names into font file paths. Both are matched against one
 * fontconfig configuration, and Pick then weighs each answer against the files on disk. If that
 * configuration cannot be loaded, both matches stay empty and Pick goes on to the fixed install
 * paths.
 */
#include "engine/platform/sdl/FontLocator.h"

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/platform/sdl/FontLibrary.h"

namespace eng::sdl {
namespace {

std::string Match(const FontLibrary& fc, FcConfig* config, const char* pattern) {
    std::string found;
    FcPattern* pat = fc.NameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return found;
    // Both substitutions have to come before FontMatch, which expects a pattern already completed
    // by them.
    fc.ConfigSubstitute(config, pat, FcMatchPattern);
    fc.DefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = fc.FontMatch(config, pat, &result)) {
        FcChar8* file = nullptr;
        // The string belongs to the matched pattern, so it is copied before that pattern is
        // destroyed.
        if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found = reinterpret_cast<const char*>(file);
        fc.PatternDestroy(match);
    }
    fc.PatternDestroy(pat);
    return found;
}

std::string Pick(const std::string& matched, bool bold, const char* pattern) {
    // Fontconfig answers with its best substitute when DejaVu is missing; only take DejaVu.
    if (!matched.empty() && matched.find("DejaVu") != std::string::npos &&
        std::filesystem::exists(matched))
        return matched;
    std::string fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(fallback)) return fallback;
    // With no DejaVu file at either place, a substitute such as a Liberation face is accepted;
    // only an empty match reaches the throw.
    if (!matched.empty()) return matched;
    throw EngineError(std::string("font '") + pattern +
                      "' not found; install the fonts-dejavu-core package");
}

}  // namespace

FontLocator::Files FontLocator::Find(const FontLibrary& fc) {
    const char* regular = "DejaVu Sans";
    const char* bold = "DejaVu Sans:style=Bold";
    std::string matchedRegular, matchedBold;
    if (FcConfig* config = fc.InitLoadConfigAndFonts()) {
        matchedRegular = Match(fc, config, regular);
        matchedBold = Match(fc, config, bold);
        fc.ConfigDestroy(config);
    }
    return {Pick(matchedRegular, false, regular), Pick(matchedBold, true, bold)};
}

}  // namespace eng::sdl
