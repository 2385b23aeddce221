/*
 * Runs coroutines hosted by a component through hand-stepped frames and checks when each of their
 * steps happens. Small routines write entries to a Journal, Step advances the frames, and
 * comparing the journal afterwards shows the order. The journals, flags and counters are passed as
 * raw pointers, so they must outlive the routines that use them. Together the tests cover nesting,
 * the kinds of wait, stopping and destroying from outside and inside a step, and failure.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using Journal = std::vector<std::string>;

struct Host : eng::Component {};

eng::Routine Steps(Journal* j) {
    j->push_back("step 1");
    co_await eng::NextFrame{};
    j->push_back("step 2");
    co_await eng::NextFrame{};
    j->push_back("step 3");
}

// With frames at 0 this never suspends and runs from begin to end in a single resume.
eng::Routine Inner(Journal* j, int frames) {
    j->push_back("inner begins");
    for (int i = 0; i < frames; ++i) co_await eng::NextFrame{};
    j->push_back("inner ends");
}

eng::Routine Outer(Journal* j, int innerFrames) {
    j->push_back("outer begins");
    co_await Inner(j, innerFrames);
    j->push_back("outer resumes");
}

// A duration of zero or less skips its wait, so one routine serves both the scaled-only and the
// real-only tests.
eng::Routine Timed(Journal* j, double scaled, double real) {
    if (scaled > 0) co_await eng::WaitSeconds{scaled};
    if (real > 0) co_await eng::WaitRealSeconds{real};
    j->push_back("done");
}

eng::Routine UntilFlag(Journal* j, bool* flag) {
    // The lambda captures the pointer, not the value, so it sees a change the test makes later.
    co_await eng::WaitUntil{[flag] { return *flag; }};
    j->push_back("flag seen");
}

eng::Routine AtEndOfFrame(Journal* j) {
    co_await eng::EndOfFrame{};
    j->push_back("end of frame");
}

eng::Routine Throws() {
    co_await eng::NextFrame{};
    throw std::runtime_error("boom");
}

// The co_return is what makes this a coroutine, though it never waits for anything.
eng::Routine Instant() {
    co_return;
}
// Each child ends before its parent has gone on, so a scheduler that resumed the parent from
// inside the child's ending would nest one level deeper per pass, up to 50000 levels.
eng::Routine ManyInstantChildren(int* count) {
    for (int i = 0; i < 50000; ++i) {
        co_await Instant();
        ++*count;
    }
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = eng::GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    Journal j;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerFrame) {
    host->StartCoroutine(Steps(&j));
    EXPECT_EQ(j, (Journal{"step 1"}));
    Step();
    EXPECT_EQ(j, (Journal{"step 1", "step 2"}));
    Step();
    EXPECT_EQ(j.back(), "step 3");
    EXPECT_EQ(World().Routines().Count(), 0u) << "a finished routine is released";
}

TEST_F(RoutineTest, OuterResumesOnlyWhenInnerHasEnded) {
    host->StartCoroutine(Outer(&j, 2));
    EXPECT_EQ(j, (Journal{"outer begins", "inner begins"}));
    Step();
    // Inner waits for two frames, so after the first nothing new may appear.
    EXPECT_EQ(j.size(), 2u);
    Step();
    EXPECT_EQ(j, (Journal{"outer begins", "inner begins", "inner ends", "outer resumes"}));
}

TEST_F(RoutineTest, InnerThatNeverSuspendsContinuesTheOuterInTheSameStep) {
    host->StartCoroutine(Outer(&j, 0));
    // No Step was needed: both routines ran to their ends inside StartCoroutine.
    EXPECT_EQ(j.back(), "outer resumes");
}

TEST_F(RoutineTest, LongChainsOfInstantChildrenKeepTheStackFlat) {
    int count = 0;
    host->StartCoroutine(ManyInstantChildren(&count));
    EXPECT_EQ(count, 50000);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Journal scaled, real;
    host->StartCoroutine(Timed(&scaled, 0.5, 0));
    host->StartCoroutine(Timed(&real, 0, 0.5));
    eng::Time::SetTimeScale(0);
    // Taking a step as 1/60 s, 60 steps are about one real second, past the 0.5 s real wait, while
    // scaled time has not moved at all.
    Step(60);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real, (Journal{"done"}));
    eng::Time::SetTimeScale(1);
    // The scaled wait still has its full 0.5 s to go, which is 30 steps of 1/60 s; one more allows
    // for rounding.
    Step(31);
    EXPECT_EQ(scaled, (Journal{"done"}));
}

TEST_F(RoutineTest, ScaledWaitEndsAfterItsSeconds) {
    host->StartCoroutine(Timed(&j, 1.0, 0));
    // 59 steps fall short of one second and 61 go past it. The 60th is not checked, since a sum of
    // many 1/60 fractions may land on either side of 1.
    Step(59);
    EXPECT_TRUE(j.empty());
    Step(2);
    EXPECT_EQ(j, (Journal{"done"}));
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    bool flag = false;
    host->StartCoroutine(UntilFlag(&j, &flag));
    Step(3);
    EXPECT_TRUE(j.empty());
    flag = true;
    // Setting the flag wakes nobody; the routine notices it when the predicate is tested in the
    // next frame.
    Step();
    EXPECT_EQ(j, (Journal{"flag seen"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheRenderSlot) {
    host->StartCoroutine(AtEndOfFrame(&j));
    // The lambda fills the frame's render slot, so its entry marks the point the routine must come
    // after.
    App().Frame(1.0 / 60, [&] { j.push_back("render"); });
    EXPECT_EQ(j, (Journal{"render", "end of frame"}));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationRunNoFurtherStep) {
    Journal a, b, c;
    auto idA = host->StartCoroutine(Steps(&a));
    host->StartCoroutine(Steps(&b));
    // Stopping by id must touch only that routine: b, on the same host, still runs its two
    // remaining steps.
    host->StopCoroutine(idA);
    Step(3);
    EXPECT_EQ(a, (Journal{"step 1"}));
    EXPECT_EQ(b.size(), 3u);

    host->StartCoroutine(Steps(&c));
    host->StopAllCoroutines();
    Step(3);
    EXPECT_EQ(c, (Journal{"step 1"}));

    Journal d;
    host->StartCoroutine(Steps(&d));
    // Off and on again with no frame between them, so the stop has to happen in SetActive itself
    // and not in a later check of the active state.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Step(3);
    EXPECT_EQ(d, (Journal{"step 1"})) << "deactivation stops routines for good";
    Journal e;
    host->StartCoroutine(Steps(&e));
    Step(2);
    EXPECT_EQ(e.size(), 3u) << "a reactivated object runs new routines";
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    // Id 0 stands for a refused start. Calling Steps only creates the coroutine, and its body
    // waits for the scheduler, which is why the journal stays empty too.
    EXPECT_EQ(host->StartCoroutine(Steps(&j)), 0u);
    EXPECT_TRUE(j.empty());
}

struct SelfDestroyer : eng::Component {
    Journal* j = nullptr;
    // Static, with everything it needs passed as parameters: these are copied into the coroutine's
    // own frame, so j stays usable after the component is gone.
    static eng::Routine Run(SelfDestroyer* self, Journal* j) {
        co_await eng::NextFrame{};
        j->push_back("destroying my host");
        // From here on self dangles and must not be used. The coroutine's frame has to stay alive
        // until the step suspends, even though its host is destroyed.
        eng::DestroyImmediate(self->gameObject());
        j->push_back("after destroy");  // the current step runs to its next suspension
        co_await eng::NextFrame{};
        j->push_back("must never run");
    }
    void Start() override { StartCoroutine(Run(this, j)); }
};

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObjectMidStep) {
    auto* go = eng::GameObject::Create("doomed");
    go->AddComponent<SelfDestroyer>()->j = &j;
    Step(4);
    EXPECT_EQ(j, (Journal{"destroying my host", "after destroy"}));
    EXPECT_EQ(World().Routines().Count(), 0u);
}

eng::Routine StartsAnother(Host* h, Journal* j) {
    // The new routine's first step runs inside this call, before StartsAnother reaches its own
    // first wait.
    h->StartCoroutine(Steps(j));
    co_await eng::NextFrame{};
    h->StopAllCoroutines();  // stops itself too
    co_await eng::NextFrame{};
    j->push_back("must never run");
}

TEST_F(RoutineTest, RoutineMayStartAndStopOthersFromInsideAStep) {
    host->StartCoroutine(StartsAnother(host, &j));
    EXPECT_EQ(j, (Journal{"step 1"}));
    Step(4);
    // "step 2" ran in the same frame phase as the stop, before or after it in list order.
    EXPECT_LE(j.size(), 2u);
    for (auto& s : j) EXPECT_NE(s, "must never run");
    EXPECT_EQ(World().Routines().Count(), 0u);
}

eng::Routine EveryFrame(Journal* j, std::string tag) {
    for (;;) {
        j->push_back(tag);
        co_await eng::NextFrame{};
    }
}

// The predicate runs between routines of the same phase; stopping routines from it must
// neither free its own state under it nor make the phase skip or repeat anyone.
eng::Routine UntilStoppingOthers(Host* self, Host* other, Journal* j, bool* armed, bool verdict) {
    eng::WaitUntil until{[=] {
        // Until it is armed the predicate has no side effects, so the test can start all three
        // routines first.
        if (!*armed) return false;
        self->StopAllCoroutines();
        other->StopAllCoroutines();
        j->push_back("predicate");  // reads its captures after the stops
        return verdict;
    }};
    co_await until;  // named: see WaitUntil
    j->push_back("must never run");
}

TEST_F(RoutineTest, PredicateThatStopsRoutinesLeavesThePhaseIntact) {
    for (bool verdict : {false, true}) {
        SCOPED_TRACE(verdict ? "predicate holds" : "predicate fails");
        auto* other = eng::GameObject::Create("other")->AddComponent<Host>();
        auto* third = eng::GameObject::Create("third")->AddComponent<Host>();
        bool armed = false;
        Journal log;
        // Start order matters: the predicate's routine comes first, so it stops other's routine
        // before that one has had its turn in the frame.
        host->StartCoroutine(UntilStoppingOthers(host, other, &log, &armed, verdict));
        other->StartCoroutine(EveryFrame(&log, "other"));
        third->StartCoroutine(EveryFrame(&log, "third"));
        // Both endless routines already wrote an entry when they were started; only what follows
        // is of interest.
        log.clear();
        armed = true;
        Step();
        // The routine on other is stopped before its turn and leaves no entry, while third must
        // run exactly once although the list changed ahead of it. The verdict makes no difference,
        // as the predicate's own routine is stopped either way.
        EXPECT_EQ(log, (Journal{"predicate", "third"}));
        Step();
        EXPECT_EQ(log, (Journal{"predicate", "third", "third"}));
        EXPECT_EQ(World().Routines().Count(), 1u);
        // Ends third's endless routine, so that the second pass starts with none left over.
        eng::DestroyImmediate(other->gameObject());
        eng::DestroyImmediate(third->gameObject());
    }
}

eng::Routine EveryEndOfFrame(Journal* j) {
    for (;;) {
        j->push_back("frame " + std::to_string(eng::Time::FrameCount()));
        co_await eng::EndOfFrame{};
    }
}

// The new routine takes its first step during the end-of-frame phase and at once waits for that
// same phase. It must not be resumed again until the next frame.
eng::Routine StartsAtEndOfFrame(Host* h, Journal* j) {
    co_await eng::EndOfFrame{};
    h->StartCoroutine(EveryEndOfFrame(j));
}

TEST_F(RoutineTest, RoutineStartedAtEndOfFrameRunsOneStepPerFrame) {
    host->StartCoroutine(StartsAtEndOfFrame(host, &j));
    // The count goes up once per Step, so the first entry bears the next number. A double run in
    // the starting frame would show as a repeated number.
    const long long first = eng::Time::FrameCount() + 1;
    Step(3);
    EXPECT_EQ(j, (Journal{"frame " + std::to_string(first), "frame " + std::to_string(first + 1),
                          "frame " + std::to_string(first + 2)}));
}

TEST_F(RoutineTest, FailingRoutineIsStoppedAndLogged) {
    host->StartCoroutine(Throws());
    // The throw comes after a suspension, so it surfaces here and not in StartCoroutine. Step must
    // still return normally, leaving one logged error.
    Step();
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "boom"), 1);
    EXPECT_EQ(World().Routines().Count(), 0u);
}

}  // namespace
