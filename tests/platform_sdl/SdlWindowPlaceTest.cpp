// The window opens where the last run left it, fitted to the display there is, and full
// screen goes back to that place.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlInput.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::WindowPlace;

// Opens real windows from a kept WindowPlace and compares the place the backend reports with the
// size SDL gives. At builds the shared options, with a 540 x 960 default and a 270 x 480 minimum;
// the kept places are 300 x 500, above that minimum, so that only position fitting can alter them.
// The full-screen test sends the same key event twice through SdlInput.
eng::sdl::BackendOptions At(std::optional<WindowPlace> place) {
    return {.headless = true,
            .width = 540,
            .height = 960,
            .minWidth = 270,
            .minHeight = 480,
            .audio = false,
            .place = place};
}

TEST(SdlWindowPlace, TheWindowOpensAtItsKeptPlaceFittedToTheDisplay) {
    WindowPlace::Area main;
    {
        // The display areas are read while a backend lives, since SDL answers display queries only
        // with its video started. The scope closes this window before the cases open theirs.
        const eng::sdl::SdlBackend probe(At(std::nullopt));
        const auto areas = eng::sdl::SdlBackend::DisplayAreas();
        ASSERT_FALSE(areas.empty());
        main = areas.front();
    }

    // Places are relative to the first display's area, which differs between machines. A window
    // kept 50,000 px too far right is pulled back until its right edge meets the area's: with an
    // area 1920 wide at x 0, it opens at x 1620, its y and size unchanged.
    struct Case {
        const char* name;
        WindowPlace kept;
        WindowPlace opened;
    } cases[] = {
        {"as kept",
         {main.x + 10, main.y + 20, 300, 500, false},
         {main.x + 10, main.y + 20, 300, 500, false}},
        {"on a display gone",
         {main.x + 50'000, main.y, 300, 500, false},
         {main.x + main.width - 300, main.y, 300, 500, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::sdl::SdlBackend b(At(c.kept));
        int w = 0, h = 0;
        SDL_GetWindowSize(b.Window(), &w, &h);
        EXPECT_EQ(w, c.opened.width);
        EXPECT_EQ(h, c.opened.height);
        EXPECT_EQ(b.Place(), c.opened);
    }
}

// F11, as the window's key event brings it.
TEST(SdlWindowPlace, F11GoesFullScreenAndBackToTheWindowsPlace) {
    const WindowPlace kept{10, 20, 300, 500, false};
    eng::sdl::SdlBackend b(At(kept));
    eng::sdl::SdlInput input(b);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    input.Handle(f11);
    if (!b.Fullscreen()) GTEST_SKIP() << "this video driver has no full screen";
    // In full screen the place still holds the window's own position and size; only the flag
    // changes.
    EXPECT_EQ(b.Place(), (WindowPlace{10, 20, 300, 500, true}))
        << "the place to go back to, kept with the full screen";
    input.Handle(f11);
    EXPECT_FALSE(b.Fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(b.Window(), &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
    EXPECT_EQ(b.Place(), kept);
}

}  // namespace
