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
        Case{"a fraction of a pixel grows to whole pixels",
             {10.25f, 20.5f, 3.5f, 4.25f},
             {10, 935, 4, 5}},
        Case{"past the right and bottom edges is cut off", {530, 950, 40, 40}, {530, 0, 10, 10}},
        Case{"past the left and top edges is cut off", {-5, -8, 15, 18}, {0, 950, 10, 10}},
        Case{"wholly outside", {600, 100, 20, 20}, {}}, Case{"nothing", {50, 50, 0, 0}, {}}));

using PartialPresentFind = SdlTest;

// The window of the tests runs SDL's software renderer on the dummy driver: there is no GL
// back buffer, and every frame must keep going through the renderer's own present.
TEST_F(PartialPresentFind, FindsNothingWithoutGlOnX) {
    EXPECT_EQ(eng::sdl::PartialPresent::Find(backend->Renderer()), nullptr);
}

// A window keeps GL on a GPU, and gives it up for the software renderer when the driver draws
// on the CPU, unless the player's setting says otherwise.
struct ChoiceCase {
    const char* setting;  // TUBESORT_RENDERER, null when unset
    bool glOnCpu;
    bool keepGl;
};

class RendererChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoice, KeepsGlOnlyOnAGpuOrWhenAsked) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(eng::sdl::KeepAccelerated(eng::sdl::ParseRendererSetting(c.setting), c.glOnCpu),
              c.keepGl)
        << (c.setting ? c.setting : "(unset)") << (c.glOnCpu ? ", GL on the CPU" : ", GPU");
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererChoice,
                         testing::Values(ChoiceCase{nullptr, false, true},
                                         ChoiceCase{nullptr, true, false},
                                         ChoiceCase{"", true, false}, ChoiceCase{"gl", true, true},
                                         ChoiceCase{"software", false, false},
                                         // A value it does not know leaves the usual choice.
                                         ChoiceCase{"vulkan", true, false},
                                         ChoiceCase{"GL", false, true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RendererSetting, ReadsOnlyItsTwoWords) {
    using eng::sdl::RendererSetting;
    EXPECT_EQ(eng::sdl::ParseRendererSetting(nullptr), RendererSetting::Auto);
    EXPECT_EQ(eng::sdl::ParseRendererSetting("software"), RendererSetting::Software);
    EXPECT_EQ(eng::sdl::ParseRendererSetting("gl"), RendererSetting::Gl);
    EXPECT_EQ(eng::sdl::ParseRendererSetting("soft"), RendererSetting::Unknown);
}

}  // namespace
