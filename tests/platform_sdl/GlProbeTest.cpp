// The window decides against GL without starting a GL driver only where GL could not draw on
// a graphics card anyway.
#include <gtest/gtest.h>

#include "engine/platform/sdl/GlProbe.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::sdl::GlOffer;

// The rows pin one rule: the answer is true only on X, and there only when direct rendering is
// absent or software drawing was asked for. {true, true, true} gives true, {false, false, true}
// gives false.
TEST(GlProbe, GlIsLeftOutOnlyWhereItCanOnlyDrawOnTheCpu) {
    struct Case {
        const char* what;
        // Flags in order: the window is on X, direct rendering is offered, Mesa was told to draw
        // in software.
        GlOffer offer;
        bool onCpu;
    } const cases[] = {
        {"X without DRI3, DRI2 or NVIDIA's GLX (a virtual display)", {true, false, false}, true},
        {"X with direct rendering", {true, true, false}, false},
        {"X with direct rendering, Mesa told to draw in software", {true, true, true}, true},
        {"not X: only a GL renderer can tell", {false, false, false}, false},
        {"not X, software asked: still left to the renderer", {false, false, true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::sdl::GlDrawsOnCpu(c.offer), c.onCpu) << c.what;
}

TEST(GlProbe, MesasSoftwareSettingsAreRead) {
    struct Case {
        const char* alwaysSoftware;
        // llvmpipe and softpipe are Mesa's CPU rasterizers; radeonsi and iris drive graphics
        // cards.
        const char* gallium;
        bool asked;
    } const cases[] = {
        {nullptr, nullptr, false},   {"1", nullptr, true},        {"true", nullptr, true},
        {"0", nullptr, false},       {"", nullptr, false},        {"false", nullptr, false},
        {nullptr, "llvmpipe", true}, {nullptr, "softpipe", true}, {nullptr, "radeonsi", false},
        {nullptr, "iris", false},
    };
    // A null pointer stands for an unset variable; streaming a null char pointer is undefined, so
    // the message swaps in "unset".
    for (const Case& c : cases)
        EXPECT_EQ(eng::sdl::MesaSoftwareAsked(c.alwaysSoftware, c.gallium), c.asked)
            << (c.alwaysSoftware ? c.alwaysSoftware : "unset") << " / "
            << (c.gallium ? c.gallium : "unset");
}

using GlProbeWindow = SdlTest;

TEST_F(GlProbeWindow, AWindowOffXIsNotJudged) {
    const GlOffer offer = eng::sdl::ReadGlOffer(backend->Window());
    EXPECT_FALSE(offer.x11) << "the dummy driver";
    // With x11 false, a software request alone does not turn the answer to true.
    EXPECT_FALSE(eng::sdl::GlDrawsOnCpu(offer));
}

}  // namespace
