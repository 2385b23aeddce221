// The stepping rules of the SimpleCoroutine routine builders, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui/SimpleCoroutine.h"
#include "support/EngineFixture.h"

namespace {

/// A plain owner for routines under test, so that no runner disposal gets in the way.
class Host : public eng::Component {};

// Gives the tests one component to start routines on. The parameterized suites below derive from
// it as well.
class RoutineBuilders : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host_ = eng::GameObject::Create("Host")->AddComponent<Host>();
    }
    /// Steps one frame of `dt` first, so that the first step, which runs inside the starting
    /// call, sees a frame delta of `dt` like every later step.
    void Start(eng::Routine r, double dt) {
        Step(1, dt);
        host_->StartCoroutine(std::move(r));
    }
    Host* host_ = nullptr;
};

// Each step closes 8/60 of the gap to 1.5. The first gives 1.5 * 8/60 = 0.2, the seventh about
// 0.949, and the eighth would give about 1.023, so it is delivered as exactly 1 and the routine
// ends.
TEST_F(RoutineBuilders, LerpNormalizedReachesExactlyOneOnItsEighthStepAtSixtyFps) {
    std::vector<float> values;
    int finished = 0;
    Start(SimpleCoroutine::LerpNormalizedEnumerator(
              [&](float v) {
                  EXPECT_EQ(finished, 0) << "no value after the end";
                  values.push_back(v);
              },
              [&] { ++finished; }, 8.f, 0.f, 1.5f),
          1.0 / 60);
    ASSERT_EQ(values.size(), 1u) << "the first step runs inside the starting call";
    EXPECT_NEAR(values[0], 1.5f * 8.f / 60.f, 1e-6f);
    // Seven more frames are enough; the others would expose a value or a second finish after the
    // end.
    Step(20);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values.back(), 1.0f);
    // Covers the second to the seventh value. The eighth is left out because it is exactly 1 and
    // would fail the less-than check.
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LT(values[i], 1.0f);
    }
    EXPECT_EQ(finished, 1);
}

class LerpTargetAtMostOne : public RoutineBuilders, public ::testing::WithParamInterface<float> {};

// The routine ends when its value reaches 1. A target of 0.5 cannot get there, and a target of 1
// is only approached, since each step covers just a part of the remaining gap.
TEST_P(LerpTargetAtMostOne, NeverEnds) {
    float last = -1;
    bool finished = false;
    int calls = 0;
    Start(SimpleCoroutine::LerpNormalizedEnumerator(
              [&](float v) {
                  last = v;
                  ++calls;
              },
              [&] { finished = true; }, 8.f, 0.f, GetParam()),
          1.0 / 60);
    Step(600);
    EXPECT_FALSE(finished);
    // One call inside the start plus one for each of the 600 frames.
    EXPECT_EQ(calls, 601);
    EXPECT_LT(last, 1.0f);
}
INSTANTIATE_TEST_SUITE_P(Targets, LerpTargetAtMostOne, ::testing::Values(1.0f, 0.5f));

struct MoveCase {
    std::string name;
    float start, end;
    // May be null, which stands for a speed of 1. Otherwise it is asked with the current value and
    // returns units per second.
    SimpleCoroutine::SpeedFunction speed;
    std::vector<float> expected;  // every per-frame value, the first from inside the start call
};

class MoveTowardsSteps : public RoutineBuilders, public ::testing::WithParamInterface<MoveCase> {};

// Frames of 0.25 s keep every step exact in binary floating point.
TEST_P(MoveTowardsSteps, DeliversEachStepAndEndsOnEnd) {
    const MoveCase& c = GetParam();
    std::vector<float> values;
    // Holds how many values had arrived when finish ran. -1 means it did not run, which differs
    // from the 0 expected when start and end are equal.
    int finishedAfter = -1;
    Start(SimpleCoroutine::MoveTowardsEnumerator(
              c.start, c.end, [&](float v) { values.push_back(v); },
              [&] { finishedAfter = int(values.size()); }, c.speed),
          0.25);
    // 20 frames are 5 seconds, while the longest case needs four steps.
    Step(20, 0.25);
    EXPECT_EQ(values, c.expected);
    EXPECT_EQ(finishedAfter, int(c.expected.size())) << "finish runs once, after the last value";
}

float Constant1(float) {
    return 1.f;
}
float FasterPastHalf(float current) {
    return current < 0.5f ? 1.f : 2.f;
}

// At speed 1 a frame moves the value by 0.25. In the overshoot case a step would be 100 * 0.25 =
// 25, so it is cut to the end and 1 is delivered once. Equal ends deliver no value at all but
// still finish.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTowardsSteps,
    ::testing::Values(MoveCase{"Upwards", 0, 1, Constant1, {0.25f, 0.5f, 0.75f, 1.f}},
                      MoveCase{"Downwards", 1, 0, Constant1, {0.75f, 0.5f, 0.25f, 0.f}},
                      MoveCase{"EqualEndsOnlyFinish", 2, 2, Constant1, {}},
                      MoveCase{
                          "OvershootDeliversEndOnce", 0, 1, [](float) { return 100.f; }, {1.f}},
                      MoveCase{"SpeedReadsCurrent", 0, 1, FasterPastHalf, {0.25f, 0.5f, 1.f}},
                      MoveCase{"NoSpeedFunctionMeansOne", 0, 0.5f, nullptr, {0.25f, 0.5f}}),
    [](const auto& info) { return info.param.name; });

// No frame is stepped after Start, so the finish can only have come from the starting call.
TEST_F(RoutineBuilders, MoveTowardsWithEqualEndsFinishesInsideTheStartingCall) {
    bool finished = false;
    int calls = 0;
    Start(SimpleCoroutine::MoveTowardsEnumerator(
              3.f, 3.f, [&](float) { ++calls; }, [&] { finished = true; }, 5.f),
          0.25);
    EXPECT_TRUE(finished);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineBuilders, FloatSpeedFormMatchesTheFunctionForm) {
    std::vector<float> values;
    // The speed is positive although the value falls: the direction comes from start and end. Each
    // step is 2 * 0.25 = 0.5, and an empty finish callback is accepted.
    Start(SimpleCoroutine::MoveTowardsEnumerator(
              0.f, -1.f, [&](float v) { values.push_back(v); }, {}, 2.f),
          0.25);
    Step(5, 0.25);
    EXPECT_EQ(values, (std::vector<float>{-0.5f, -1.f}));
}

struct AngleCase {
    std::string name;
    float start, end;
    std::vector<float> expected;
};

class MoveTowardsAngleSteps : public RoutineBuilders,
                              public ::testing::WithParamInterface<AngleCase> {};

// 20 degrees per second at 0.25 s per frame: 5 degrees a step.
TEST_P(MoveTowardsAngleSteps, TakesTheShorterArcAndEndsOnEnd) {
    const AngleCase& c = GetParam();
    std::vector<float> values;
    int finishedAfter = -1;
    Start(SimpleCoroutine::MoveTowardsAngleEnumerator(
              c.start, c.end, [&](float v) { values.push_back(v); },
              [&] { finishedAfter = int(values.size()); }, 20.f),
          0.25);
    Step(100, 0.25);
    // Angles are not wrapped on the way, so values below 0 or above 360 are expected here.
    EXPECT_EQ(values, c.expected);
    EXPECT_EQ(finishedAfter, int(c.expected.size()));
}

// From 10 to 350 the shorter arc is 20 degrees down: 5, 0, -5, -10, and then the end as it was
// given, 350, which is the same direction as -10. Going up from 350 ends likewise with 370 and
// then 10. The plain arc cuts its last step from 15 to 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTowardsAngleSteps,
    ::testing::Values(AngleCase{"DownThroughZero", 10, 350, {5, 0, -5, -10, 350}},
                      AngleCase{"UpThroughZero", 350, 10, {355, 360, 365, 370, 10}},
                      AngleCase{"PlainArc", 0, 12, {5, 10, 12}},
                      AngleCase{"EqualEnds", 45, 45, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RoutineBuilders, WaitUntilAlreadyTrueCompletesInsideTheStartingCall) {
    bool done = false;
    Start(SimpleCoroutine::WaitUntilEnumerator([] { return true; }, [&] { done = true; }), 0.25);
    EXPECT_TRUE(done);
}

TEST_F(RoutineBuilders, WaitUntilTestsOncePerFrame) {
    int tests = 0;
    bool done = false;
    // The condition counts its own calls and holds only on the third: one in the starting call,
    // one in each of the next two frames. A second test within a frame would finish too early, and
    // a test after the end would push the count past 3.
    Start(SimpleCoroutine::WaitUntilEnumerator([&] { return ++tests == 3; }, [&] { done = true; }),
          0.25);
    EXPECT_EQ(tests, 1);
    Step(1, 0.25);
    EXPECT_FALSE(done);
    Step(1, 0.25);
    EXPECT_TRUE(done);
    Step(3, 0.25);
    EXPECT_EQ(tests, 3);
}

TEST_F(RoutineBuilders, DelayCountsScaledTime) {
    bool done = false;
    // The delta of the starting frame does not count towards the wait: 0.5 s takes two further
    // frames of 0.25 s.
    Start(SimpleCoroutine::DelayEnumerator(0.5f, [&] { done = true; }), 0.25);
    // Set after Start, so the routine begins at normal scale and is frozen while already waiting.
    eng::Time::SetTimeScale(0);
    Step(10, 0.25);
    EXPECT_FALSE(done) << "a time scale of 0 freezes the wait";
    eng::Time::SetTimeScale(1);
    Step(1, 0.25);
    EXPECT_FALSE(done);
    Step(1, 0.25);
    EXPECT_TRUE(done);
}

TEST_F(RoutineBuilders, CallEveryFrameRunsTheFrameFunctionUntilTerminated) {
    int frames = 0;
    int finishedAfter = -1;
    // The frame function runs once in the starting call and once in each of the next two frames.
    // The frame after that finds the count at 3 and finishes without running it again.
    Start(SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(
              [&] { return frames == 3; }, [&] { ++frames; }, [&] { finishedAfter = frames; }),
          0.25);
    Step(10, 0.25);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(finishedAfter, 3) << "the termination is tested before the frame function";
}

// Without a gap the end comes at 0.5 + 0.25 = 0.75 s. With a gap of 0.5 s it comes at 0.5 + 0.5 +
// 0.25 + 0.5 = 1.75 s, the last 0.5 being the gap after the second routine.
struct MergeCase {
    float delayBetween;
    double completedAt;  // seconds after the start
};

class MergeSequenceTiming : public RoutineBuilders,
                            public ::testing::WithParamInterface<MergeCase> {};

// Two delays of 0.5 s and 0.25 s; the gap also follows the last routine.
TEST_P(MergeSequenceTiming, RunsInOrderWithTheGapAfterEveryRoutine) {
    const MergeCase& c = GetParam();
    // Does by hand what Start does, because t0 has to be read between this frame and the starting
    // call.
    Step(1, 0.25);
    const double t0 = eng::Time::TimeSinceStart();
    std::vector<std::pair<std::string, double>> log;
    auto mark = [&](std::string what) {
        // The label is captured by value since the parameter is gone when the callback runs; the
        // log is shared by reference.
        return [&log, what] { log.emplace_back(what, eng::Time::TimeSinceStart()); };
    };
    std::vector<eng::Routine> routines;
    routines.push_back(SimpleCoroutine::DelayEnumerator(0.5f, mark("first")));
    routines.push_back(SimpleCoroutine::DelayEnumerator(0.25f, mark("second")));
    host_->StartCoroutine(
        SimpleCoroutine::MergeSequence(std::move(routines), mark("completed"), c.delayBetween));
    Step(20, 0.25);
    ASSERT_EQ(log.size(), 3u);
    // The times are compared exactly, which works because the delays, gaps and frame lengths are
    // multiples of 0.25 and exact in binary.
    EXPECT_EQ(log[0], std::make_pair(std::string("first"), t0 + 0.5));
    EXPECT_EQ(log[1], std::make_pair(std::string("second"), t0 + 0.5 + c.delayBetween + 0.25));
    EXPECT_EQ(log[2], std::make_pair(std::string("completed"), t0 + c.completedAt));
}

INSTANTIATE_TEST_SUITE_P(Gaps, MergeSequenceTiming,
                         ::testing::Values(MergeCase{0.f, 0.75}, MergeCase{0.5f, 1.75}));

TEST_F(RoutineBuilders, CoroutineEnumeratorCompletesAfterTheInnerRoutine) {
    std::vector<std::string> order;
    Start(SimpleCoroutine::CoroutineEnumerator(
              SimpleCoroutine::DelayEnumerator(0.25f, [&] { order.push_back("inner"); }),
              [&] { order.push_back("completed"); }),
          0.25);
    EXPECT_TRUE(order.empty());
    Step(1, 0.25);
    // One frame brings both entries: the completion follows in the frame in which the inner
    // routine ends.
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "completed"}));
}

}  // namespace
