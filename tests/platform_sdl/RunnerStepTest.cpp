// A host that calls the runner once per display refresh (a browser's animation callback)
// drives the same frames as the desktop loop, and is told when the run is over.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlRunner.h"
#include "platform_sdl/SdlFixture.h"

namespace {

// Drives an SdlRunner by calling Step by hand, as a host with its own loop would, and checks what
// Step returns, how many frames ran and how far game time moved. The frames end in three ways: a
// frame count, an until condition and a quit request. The fixture paints the camera blue, not the
// black of SdlTest, so that a saved frame can be told from an empty one.
class RunnerStep : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        cam->SetBackgroundColor({0, 0, 1, 1});
    }
};

TEST_F(RunnerStep, StepsRunTheFramesOfARunAndStopAtItsLast) {
    const double before = eng::Time::TimeSinceStart();
    const auto shot = std::filesystem::path(::testing::TempDir()) / "runner-step-last.png";
    // A picture left by an earlier run would let the load below succeed without a new screenshot.
    std::filesystem::remove(shot);
    eng::sdl::RunOptions run;
    run.frames = 5;
    run.screenshot = shot;
    run.fixedStep = true;
    eng::sdl::SdlRunner runner(App(), *backend, run);
    int more = 0;
    while (runner.Step()) ++more;
    EXPECT_EQ(more, 4) << "the fifth frame runs and says it was the last";
    EXPECT_EQ(runner.FramesRun(), 5);
    EXPECT_FALSE(runner.Step());
    EXPECT_EQ(runner.FramesRun(), 5) << "a step after the last frame runs none";
    // With a fixed step each frame adds 1 / TargetFrameRate whatever the real time taken; the
    // tolerance absorbs rounding in the sum.
    EXPECT_NEAR(eng::Time::TimeSinceStart() - before, 5.0 / eng::Time::TargetFrameRate(), 1e-6);
    auto saved = eng::sdl::PngFile::Load(shot);
    ASSERT_TRUE(saved.has_value()) << "the last frame's screenshot";
    EXPECT_TRUE(Near(saved->At(540, 960), {0, 0, 255, 255}));
}

TEST_F(RunnerStep, AStepOnceTheRunIsOverRunsNoFrame) {
    int framesSeen = 0;
    eng::sdl::RunOptions run;
    run.fixedStep = true;
    run.beforeFrame = [&] { ++framesSeen; };
    // The third frame raises the count to 3, yet its Step still returns true: the condition ends
    // the run at the next call, unlike a frame count, whose last frame itself returns false.
    run.until = [&] { return framesSeen >= 3; };
    eng::sdl::SdlRunner runner(App(), *backend, run);
    EXPECT_TRUE(runner.Step());
    EXPECT_TRUE(runner.Step());
    EXPECT_TRUE(runner.Step());
    EXPECT_FALSE(runner.Step());
    EXPECT_EQ(framesSeen, 3);
    EXPECT_EQ(runner.FramesRun(), 3);

    // The game asked to quit: no frame either.
    eng::sdl::RunOptions endless;
    endless.fixedStep = true;
    eng::sdl::SdlRunner second(App(), *backend, endless);
    App().RequestQuit();
    EXPECT_FALSE(second.Step());
    EXPECT_EQ(second.FramesRun(), 0);
}

}  // namespace
