/*
 * Checks how the SDL_ttf and fontconfig libraries are loaded at run time: LoadFrom must turn a bad
 * library into a message a user can act on, and LoadedFonts must hand out one shared, working set
 * of fonts. The second test needs both libraries and the DejaVu fonts installed.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/sdl/SdlHandles.h"

namespace {

// The working names. A case pairs one of them with a bad one, so the failure can be pinned on a
// single library.
constexpr const char* kRenderer = "libSDL2_ttf-2.0.so.0";
constexpr const char* kFinder = "libfontconfig.so.1";

TEST(FontLibrary, AMissingOrWrongLibrarySaysWhichAndWhatToInstall) {
    struct Case {
        const char* renderer;
        const char* finder;
        // Every part listed must appear in the message. libm.so.6 does load but lacks the wanted
        // function, which tests the symbol lookup rather than the opening.
        std::vector<const char*> said;
    } cases[] = {
        {"libnothing-here.so.9",
         kFinder,
         {"font renderer could not be loaded", "libnothing-here.so.9", "libsdl2-ttf-2.0-0"}},
        {"libm.so.6", kFinder, {"font renderer libm.so.6 has no TTF_Init", "libsdl2-ttf-2.0-0"}},
        {kRenderer,
         "libnothing-here.so.9",
         {"font finder could not be loaded", "libnothing-here.so.9", "libfontconfig1"}},
        {kRenderer,
         "libm.so.6",
         {"font finder libm.so.6 has no FcInitLoadConfigAndFonts", "libfontconfig1"}},
        // Both missing: the first is the one told.
        {"libnothing-here.so.9", "libnothing-either.so.9", {"font renderer", "libnothing-here"}},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(eng::sdl::FontLibrary::LoadFrom(c.renderer, c.finder, &why))
            << c.renderer << " " << c.finder;
        for (const char* part : c.said) EXPECT_NE(why.find(part), std::string::npos) << why;
    }
}

TEST(FontLibrary, TheGamesFontsLoadOnceAndRenderText) {
    const eng::sdl::LoadedFonts& fonts = eng::sdl::LoadedFonts::Get();
    // Compares addresses: a second call must return the same object, not an equal copy.
    EXPECT_EQ(&fonts, &eng::sdl::LoadedFonts::Get());
    for (const std::string& file : {fonts.regular, fonts.bold}) {
        EXPECT_NE(file.find("DejaVu"), std::string::npos) << file;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    EXPECT_NE(fonts.regular, fonts.bold);
    eng::sdl::FontPtr font(fonts.library.OpenFont(fonts.bold.c_str(), 24));
    ASSERT_TRUE(font) << SDL_GetError();
    eng::sdl::SurfacePtr text(
        fonts.library.RenderUTF8_Blended(font.get(), "Tube", {255, 255, 255, 255}));
    ASSERT_TRUE(text) << SDL_GetError();
    // Loose lower bounds, so the test does not depend on the font's exact measurements.
    EXPECT_GT(text->w, 24);
    EXPECT_GT(text->h, 12);
}

}  // namespace
