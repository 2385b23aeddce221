// Showing part of the back buffer: the damage becomes the whole pixels GL copies, counted from
// the bottom row and kept inside the window (a copy outside it is an X error).
#include <gtest/gtest.h>

#include "engine/platform/sdl/PartialPresent.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::RectF;
using eng::sdl::GlWindowRect;
using eng::sdl::ToGlWindowRect;

struct Case {
    const char* what;
    RectF damage;
    GlWindowRect want;  // in a 540 x 960 window
};

class DamageToGl : public testing::TestWithParam<Case> {};

TEST_P(DamageToGl, CoversTheDamageWithinTheWindow) {
    const Case& c = GetParam();
    EXPECT_EQ(ToGlWindowRect(c.damage, 540, 960), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamageToGl,
    testing::Values(
        Case{"whole window", {0, 0, 540, 960}, {0, 0, 540, 960}},
        Case{"top-left corner: y counts from the bottom", {0, 0, 10, 20}, {0, 940, 10, 20}},
        Case{"bottom row", {100, 959, 5, 1}, {100, 0, 5, 1}},
        Case{"a fraction of a pixel grows to whole pixels", {10.25f, 20.5f, 3.5f, 4.25f},
             {10, 935, 4, 5}},
        Case{"past the right and bottom edges is cut off", {530, 950, 40, 40}, {530, 0, 10, 10}},
        Case{"past the left and top edges is cut off", {-5, -8, 15, 18}, {0, 950, 10, 10}},
        Case{"wholly outside", {600, 100, 20, 20}, {}},
        Case{"nothing", {50, 50, 0, 0}, {}}));

using PartialPresentFind = SdlTest;

// The window of the tests runs SDL's software renderer on the dummy driver: there is no GL
// back buffer, and every frame must keep going through the renderer's own present.
TEST_F(PartialPresentFind, FindsNothingWithoutGlOnX) {
    EXPECT_EQ(eng::sdl::PartialPresent::Find(backend->Renderer()), nullptr);
}

}  // namespace
