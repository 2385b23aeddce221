// The runner itself: where it lives, when it goes away, and the tasks started on it.
#include "game/ui/SimpleCoroutine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Adds a count of the runners on one object, for tests where the host outlives its runner and the
// object's existence alone says nothing about it.
class SimpleCoroutineTest : public EngineTest {
protected:
    // Walks the components and counts those that cast to SimpleCoroutine, so components of other
    // types are passed over and an object without a runner gives 0.
    int RunnersOn(eng::GameObject* o) const {
        int n = 0;
        for (auto& c : o->Components())
            if (dynamic_cast<SimpleCoroutine*>(c.get())) ++n;
        return n;
    }
};

// The states a host can be in when Create receives it. None leaves the handle empty, Destroyed
// refers to an object already gone, and BeingDestroyed to one whose destruction was only
// requested, so it still exists during the call.
enum class HostKind { None, Destroyed, BeingDestroyed, Live };

struct CreateCase {
    std::string name;
    HostKind host;
    // Whether the runner is expected to make its own object. It holds for every kind but Live, so
    // a host that is on its way out counts as no host at all.
    bool ownHost;
};

class CreateHost : public SimpleCoroutineTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateHost, PicksTheHostAndRemovesWhatItMadeAtCompletion) {
    const CreateCase& c = GetParam();
    eng::Handle<eng::GameObject> given;
    eng::GameObject* keep = nullptr;
    if (c.host != HostKind::None) {
        keep = eng::GameObject::Create("Panel");
        given = keep;
        // The handle was filled while the object existed, so Create receives one whose target has
        // gone, not one that was never set. The raw pointer is not used again on this path.
        if (c.host == HostKind::Destroyed) eng::DestroyImmediate(keep);
        if (c.host == HostKind::BeingDestroyed) eng::Destroy(keep);
    }
    SimpleCoroutine* runner = SimpleCoroutine::Create(given);
    // Handles are taken before the frame runs because the raw pointer may no longer be used once
    // the task completes. They turn false when their object is destroyed, which the last checks
    // rely on.
    eng::Handle<SimpleCoroutine> handle(runner);
    eng::Handle<eng::GameObject> host(runner->gameObject());
    EXPECT_EQ(runner->IsMineObject(), c.ownHost);
    EXPECT_TRUE(runner->AutoDestruct());
    EXPECT_EQ(host->Name(), c.ownHost ? "SimpleCoroutine" : "Panel");

    bool done = false;
    runner->Delay(0.25f, [&] { done = true; });
    // One frame as long as the delay must be enough to finish it. 0.25 has an exact binary form,
    // so no rounding can push completion into a second frame.
    Step(1, 0.25);
    ASSERT_TRUE(done);
    EXPECT_FALSE(handle) << "the runner is destroyed at once after its task";
    EXPECT_EQ(bool(host), !c.ownHost) << "a host of its own goes with it, a given one stays";
    // This holds in all four cases: an own host was destroyed with its runner, and with a live
    // panel no object of that name was made.
    EXPECT_EQ(World().Find("SimpleCoroutine"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, CreateHost,
                         ::testing::Values(CreateCase{"NoObject", HostKind::None, true},
                                           CreateCase{"Destroyed", HostKind::Destroyed, true},
                                           CreateCase{"BeingDestroyed", HostKind::BeingDestroyed,
                                                      true},
                                           CreateCase{"Live", HostKind::Live, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SimpleCoroutineTest, WaitUntilAlreadyTrueRunsTheActionAndIsGoneBeforeReturning) {
    // Held by handle because the runner is already gone when WaitUntil returns, and a raw pointer
    // could not be asked about that.
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create());
    bool done = false;
    runner->WaitUntil([] { return true; },
                      [&] {
                          EXPECT_TRUE(runner) << "disposal comes after the action";
                          done = true;
                      });
    // No frame is stepped before these checks, so the condition, the action and the disposal all
    // have to happen inside the call.
    EXPECT_TRUE(done);
    EXPECT_FALSE(runner);
    EXPECT_EQ(World().Find("SimpleCoroutine"), nullptr);
}

TEST_F(SimpleCoroutineTest, WaitUntilWithoutConditionIsACallerError) {
    SimpleCoroutine* runner = SimpleCoroutine::Create();
    // The empty condition is reported by an exception from the call itself, unlike the missing
    // termination of CallCoroutineForEveryFrame, which shows up only as a logged error once a
    // frame runs.
    EXPECT_THROW(runner->WaitUntil({}, [] {}), eng::EngineError);
}

class StopManually : public SimpleCoroutineTest, public ::testing::WithParamInterface<bool> {};

// The parameter is the runner's auto-destruct flag. Stopping must silence both tasks either way;
// the flag decides only whether the runner then goes.
TEST_P(StopManually, RunsNoCompletionAndDisposesOnlyWithAutoDestruct) {
    const bool autoDestruct = GetParam();
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create(panel, autoDestruct));
    int completions = 0, frames = 0;
    runner->Delay(1.f, [&] { ++completions; });
    // The termination condition is never true, so only the manual stop can end this task. Both
    // tasks share one completion counter, so a completion of either would be seen.
    runner->CallCoroutineForEveryFrame([] { return false; }, [&] { ++frames; },
                                       [&] { ++completions; });
    Step(2);
    runner->StopCoroutineManually();
    // Read after the stop and used as the baseline, so the test does not depend on how many times
    // the callback ran in the first two frames.
    const int framesAtStop = frames;
    Step(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(frames, framesAtStop) << "every task of the runner stops";
    EXPECT_EQ(bool(runner), !autoDestruct);
    // The panel was a given host, so it is still there to be searched even when its runner has
    // been disposed of.
    EXPECT_EQ(RunnersOn(panel), autoDestruct ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(AutoDestruct, StopManually, ::testing::Bool());

TEST_F(SimpleCoroutineTest, WithoutAutoDestructTheRunnerServesSeveralTasks) {
    // The empty host makes the runner create its own object, and false turns auto-destruct off, so
    // completing a task leaves both in place.
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create({}, false));
    std::vector<std::string> done;
    runner->Delay(0.25f, [&] { done.push_back("delay"); });
    Step(1, 0.25);
    ASSERT_TRUE(runner);
    runner->WaitUntil([] { return true; }, [&] { done.push_back("wait"); });
    ASSERT_TRUE(runner);
    // Switched on before the last task starts, so that task's completion disposes of the runner
    // although the two before it did not.
    runner->SetAutoDestruct(true);
    runner->Coroutine(SimpleCoroutine::DelayEnumerator(0.25f), [&] { done.push_back("routine"); });
    Step(1, 0.25);
    EXPECT_EQ(done, (std::vector<std::string>{"delay", "wait", "routine"}));
    EXPECT_FALSE(runner);
}

TEST_F(SimpleCoroutineTest, DeactivatingTheHostStopsTheTaskWithoutCompletion) {
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create(panel));
    bool done = false;
    runner->Delay(0.25f, [&] { done = true; });
    // The host goes inactive before any frame has run. Each stretch of four frames lasts 1 s, four
    // times the delay, so a task that merely paused would finish after the reactivation; the stop
    // is final.
    panel->SetActive(false);
    Step(4, 0.25);
    panel->SetActive(true);
    Step(4, 0.25);
    EXPECT_FALSE(done);
    EXPECT_TRUE(runner) << "no completion, so no disposal";
}

TEST_F(SimpleCoroutineTest, CallEveryFrameWithoutTerminationFailsAtItsFirstStep) {
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create());
    int frames = 0;
    bool done = false;
    runner->CallCoroutineForEveryFrame(
        {}, [&] { ++frames; }, [&] { done = true; });
    Step(3);
    // Exactly one error over three frames shows that the task ends at its failure and is not tried
    // again each frame. Neither the frame callback nor the completion runs.
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "Terminate Action important to Call this Coroutine"),
              1);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(runner) << "a failed task leaves the runner in place";
}

TEST_F(SimpleCoroutineTest, ACallbackThatThrowsStopsTheTaskAndKeepsTheRunner) {
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create());
    runner->Delay(0.25f, [] { throw std::runtime_error("panel gone"); });
    // The exception does not leave Step; its text goes to the error log instead. The second frame
    // would add another entry if the failed task were still running.
    Step(2, 0.25);
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "panel gone"), 1);
    EXPECT_TRUE(runner);
}

TEST_F(SimpleCoroutineTest, ACompletionThatDestroysTheHostIsSafe) {
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    eng::Handle<eng::GameObject> handle(panel);
    SimpleCoroutine* runner = SimpleCoroutine::Create(panel);
    // The action destroys the panel, and the runner with it, while WaitUntil is still executing on
    // that runner. The disposal that normally follows therefore finds its runner already gone.
    // Neither raw pointer is used after this call.
    runner->WaitUntil([] { return true; }, [panel] { eng::DestroyImmediate(panel); });
    EXPECT_FALSE(handle);
}

TEST_F(SimpleCoroutineTest, MoveTowardsOfFloatsDisposesOnce) {
    // The float-speed form hands its completion to the function form, which wraps it once;
    // a double disposal would destroy an already destroyed runner.
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create(panel));
    int done = 0;
    // The per-value callback is left empty, which the move accepts. The speed is far above the
    // distance of 1, so a single frame completes it.
    runner->MoveTowards(
        0.f, 1.f, {}, [&] { ++done; }, 1000.f);
    Step();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(runner);
    EXPECT_EQ(RunnersOn(panel), 0);
}

TEST_F(SimpleCoroutineTest, MoveTowardsOfPointsFollowsTheLineAtTheGivenSpeed) {
    // A 0.25 s frame runs before the move is created, so the latest frame time is already 0.25 s
    // when the move begins.
    Step(1, 0.25);
    std::vector<eng::Vec3> points;
    bool done = false;
    // Distance 5 at 10 units a second: half of the way per 0.25 s frame.
    SimpleCoroutine::Create()->MoveTowards(
        eng::Vec3{0, 0, 0}, eng::Vec3{3, 4, 0}, [&](eng::Vec3 p) { points.push_back(p); },
        [&] { done = true; }, 10.f);
    Step(4, 0.25);
    // Four frames are run but two points are expected: the start is not reported, and nothing is
    // reported after arrival. The halves are exact in binary, so plain equality works.
    EXPECT_EQ(points, (std::vector<eng::Vec3>{{1.5f, 2.f, 0.f}, {3.f, 4.f, 0.f}}));
    EXPECT_TRUE(done);
}

TEST_F(SimpleCoroutineTest, MoveTowardsOfEqualPointsEndsOnThePoint) {
    std::vector<eng::Vec3> points;
    bool done = false;
    // With no distance to cover and no time passed, a step computed as a quotient would be 0/0.
    // The scale is restored before the move starts, so only the preceding frame is frozen.
    eng::Time::SetTimeScale(0);  // a frozen frame must not turn the step into not-a-number
    Step(1, 0.25);
    eng::Time::SetTimeScale(1);
    SimpleCoroutine::Create()->MoveTowards(
        eng::Vec3{2, 2, 0}, eng::Vec3{2, 2, 0}, [&](eng::Vec3 p) { points.push_back(p); },
        [&] { done = true; }, 10.f);
    Step(3, 0.25);
    EXPECT_TRUE(done);
    // Without this check the loop below would pass on an empty list. Inside the loop equality is
    // enough, because not-a-number compares unequal to everything.
    ASSERT_FALSE(points.empty());
    for (eng::Vec3 p : points) EXPECT_EQ(p, (eng::Vec3{2, 2, 0})) << "never a not-a-number point";
}

TEST_F(SimpleCoroutineTest, MoveTowardsOfRotationsTurnsByNormalizedSpeed) {
    Step(1, 0.25);
    std::vector<float> angles;
    bool done = false;
    // The speed is a share of the whole turn per second, not degrees: 2 × 0.25 s is half of the 90
    // degrees, so the angles are 45 and then 90.
    SimpleCoroutine::Create()->MoveTowards(
        eng::Quaternion::EulerZ(0), eng::Quaternion::EulerZ(90),
        [&](eng::Quaternion q) { angles.push_back(q.EulerZ()); }, [&] { done = true; }, 2.f);
    Step(4, 0.25);
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[0], 45.f, 1e-3f);
    EXPECT_NEAR(angles[1], 90.f, 1e-3f);
    EXPECT_TRUE(done);
}

TEST_F(SimpleCoroutineTest, MoveTowardsAngleOnARunnerEndsOnTheTarget) {
    Step(1, 0.25);
    float last = 0;
    bool done = false;
    eng::Handle<SimpleCoroutine> runner(SimpleCoroutine::Create());
    runner->MoveTowardsAngle(
        10.f, 350.f, [&](float a) { last = a; }, [&] { done = true; }, 80.f);
    Step(10, 0.25);
    EXPECT_TRUE(done);
    // Compared exactly: the last value has to be 350 as it was given, not -10, which is the same
    // direction.
    EXPECT_EQ(last, 350.f);
    EXPECT_FALSE(runner);
}

TEST_F(SimpleCoroutineTest, LerpNormalizedOnARunnerDeliversOneLast) {
    float last = 0;
    int done = 0;
    SimpleCoroutine::Create()->LerpNormalized([&](float v) { last = v; }, [&] { ++done; }, 8.f, 0.f,
                                              1.5f);
    Step(30);
    // An exact comparison, so the final update has to be 1 itself and not a value just short of
    // it. Completions are counted, not flagged, to catch a second one.
    EXPECT_EQ(last, 1.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(World().Find("SimpleCoroutine"), nullptr);
}

}  // namespace
