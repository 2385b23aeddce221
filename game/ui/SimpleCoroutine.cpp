/*
 * Runs a task over several frames on a component that can remove itself when the task is done. A
 * task function wraps the caller's completion with Finishing, hands it to a static builder that
 * makes the routine, and passes the result to Run. The routine makes that completion its last act,
 * because FinishAndDestroy may delete the runner there. Builders therefore work on their own
 * parameters and touch no runner state. Tasks may share a runner, but with autoDestruct_ set the
 * first to end removes it and stops the others.
 */
#include "game/ui/SimpleCoroutine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// A host that is missing or already being destroyed is replaced by a new object; isMineObject_
// remembers this so that FinishAndDestroy knows whether to remove the object or just the
// component.
SimpleCoroutine* SimpleCoroutine::Create(eng::Handle<eng::GameObject> go, bool autoDestruct) {
    eng::GameObject* host = go.Get();
    const bool mine = !host || host->IsDestroying();
    if (mine) host = eng::GameObject::Create("SimpleCoroutine");
    auto* runner = host->AddComponent<SimpleCoroutine>();
    runner->isMineObject_ = mine;
    runner->autoDestruct_ = autoDestruct;
    return runner;
}

// Takes the callback by value, so the copy outlives the routine's closure if the callback destroys
// the runner. autoDestruct_ is read after the callback, which can still change it with
// SetAutoDestruct. A task that the callback starts on this same runner ends with it when the flag
// is set.
void SimpleCoroutine::FinishAndDestroy(Action onFinished) {
    // The callback may destroy this runner or its host itself; the handle tells.
    eng::Handle<SimpleCoroutine> self(this);
    if (onFinished) onFinished();
    if (!self || !autoDestruct_) return;
    if (isMineObject_)
        eng::DestroyImmediate(gameObject());
    else
        eng::DestroyImmediate(this);
}

// Stopping matters most without autoDestruct_, where the runner stays and its routines would go
// on. The empty default callback leaves FinishAndDestroy with the removal alone.
void SimpleCoroutine::StopCoroutineManually() {
    StopAllCoroutines();
    FinishAndDestroy();
}

SimpleCoroutine::Action SimpleCoroutine::Finishing(Action onFinished) {
    // Capturing this is safe: the routine that calls it stops when this runner goes away.
    return [this, onFinished = std::move(onFinished)] { FinishAndDestroy(onFinished); };
}

void SimpleCoroutine::Run(eng::Routine routine) {
    // A routine that ends in its first step has already destroyed this runner when
    // StartCoroutine returns, so nothing here may touch members after a successful start.
    if (StartCoroutine(std::move(routine)) == 0)
        eng::Log::Warning("SimpleCoroutine: host object '", gameObject()->Name(),
                          "' is inactive, the task does not run");
}

// --- tasks ----------------------------------------------------------------------------------

void SimpleCoroutine::WaitUntil(Condition condition, Action action) {
    // Thrown to the caller at once, before a routine exists; inside the routine an empty condition
    // would fail only when called.
    if (!condition) throw eng::EngineError("SimpleCoroutine::WaitUntil needs a condition");
    Run(WaitUntilEnumerator(std::move(condition), Finishing(std::move(action))));
}

void SimpleCoroutine::Delay(float delay, Action onFinished) {
    Run(DelayEnumerator(delay, Finishing(std::move(onFinished))));
}

void SimpleCoroutine::LerpNormalized(FloatStep onCallOnFrame, Action onFinished, float lerpSpeed,
                                     float startNormalized, float targetNormalized) {
    Run(LerpNormalizedEnumerator(std::move(onCallOnFrame), Finishing(std::move(onFinished)),
                                 lerpSpeed, startNormalized, targetNormalized));
}

void SimpleCoroutine::Coroutine(eng::Routine coroutine, Action completed) {
    Run(CoroutineEnumerator(std::move(coroutine), Finishing(std::move(completed))));
}

void SimpleCoroutine::CallCoroutineForEveryFrame(Condition terminateFunc, Action frameFunction,
                                                 Action onFinished) {
    Run(CallCoroutineForEveryFrameEnumerator(std::move(terminateFunc), std::move(frameFunction),
                                             Finishing(std::move(onFinished))));
}

void SimpleCoroutine::MoveTowards(float start, float end, FloatStep onCallOnFrame,
                                  Action onFinished, SpeedFunction speed) {
    Run(MoveTowardsEnumerator(start, end, std::move(onCallOnFrame),
                              Finishing(std::move(onFinished)), std::move(speed)));
}

void SimpleCoroutine::MoveTowards(float start, float end, FloatStep onCallOnFrame,
                                  Action onFinished, float speed) {
    // The function-speed form wraps the completion, so the runner is disposed of only once.
    MoveTowards(start, end, std::move(onCallOnFrame), std::move(onFinished),
                SpeedFunction([speed](float) { return speed; }));
}

// Drives a fraction n from 0 to 1 and maps it onto the line, so the speed is divided by the
// distance: 10 units at speed 5 give 0.5 per second, and the move takes two seconds.
void SimpleCoroutine::MoveTowards(eng::Vec3 start, eng::Vec3 end,
                                  std::function<void(eng::Vec3)> onCallOnFrame, Action onFinished,
                                  float speed) {
    // Left empty without a callback, so that the routine skips it; a lambda around an empty
    // function would throw when called.
    FloatStep step;
    if (onCallOnFrame)
        step = [start, end, onCallOnFrame = std::move(onCallOnFrame)](float n) {
            onCallOnFrame(start + (end - start) * eng::math::Clamp01(n));
        };
    // Equal ends would make the speed infinite, and infinity times a frozen frame (time scale
    // 0) is not a number that ever reaches 1: the largest finite speed arrives at once instead.
    const float distance = eng::Vec3::Distance(start, end);
    MoveTowards(0.f, 1.f, std::move(step), std::move(onFinished),
                distance > 0 ? speed / distance : std::numeric_limits<float>::max());
}

void SimpleCoroutine::MoveTowards(eng::Quaternion start, eng::Quaternion end,
                                  std::function<void(eng::Quaternion)> onCallOnFrame,
                                  Action onFinished, float normalizedSpeed) {
    FloatStep step;
    if (onCallOnFrame)
        step = [start, end, onCallOnFrame = std::move(onCallOnFrame)](float n) {
            onCallOnFrame(eng::Quaternion::Lerp(start, end, eng::math::Clamp01(n)));
        };
    MoveTowards(0.f, 1.f, std::move(step), std::move(onFinished), normalizedSpeed);
}

void SimpleCoroutine::MoveTowardsAngle(float start, float end, FloatStep onCallOnFrame,
                                       Action onFinished, float speed) {
    Run(MoveTowardsAngleEnumerator(start, end, std::move(onCallOnFrame),
                                   Finishing(std::move(onFinished)), speed));
}

// --- routine builders -------------------------------------------------------------------------
// Coroutines: every parameter is taken by value, it lives in the frame across suspensions.

eng::Routine SimpleCoroutine::WaitUntilEnumerator(Condition condition, Action completed) {
    while (!condition()) co_await eng::NextFrame{};
    // A condition that holds at the first test gets here without a suspension, so the completion
    // can run before Run returns.
    if (completed) completed();
}

eng::Routine SimpleCoroutine::DelayEnumerator(float delay, Action onFinished) {
    co_await eng::WaitSeconds{delay};
    if (onFinished) onFinished();
}

eng::Routine SimpleCoroutine::LerpNormalizedEnumerator(FloatStep onCallOnFrame, Action onFinished,
                                                       float lerpSpeed, float startNormalized,
                                                       float targetNormalized) {
    // With the default arguments and frames of 0.1 seconds, each step closes a tenth of the gap to
    // 1.1: 0.11, 0.209, and so on. After n steps the gap is 1.1 * 0.9^n, which first falls below
    // 0.1 at step 23, and that step delivers 1.
    float current = startNormalized;
    for (;;) {
        const float t = std::clamp(lerpSpeed * eng::Time::DeltaTime(), 0.f, 1.f);
        current += (targetNormalized - current) * t;
        // Tested against 1 and not the target: the target lies above 1 so that the value gets
        // there in finitely many frames and the last one delivered is exactly 1.
        if (current >= 1.f) {
            if (onCallOnFrame) onCallOnFrame(1.f);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await eng::NextFrame{};
    }
}

eng::Routine SimpleCoroutine::CoroutineEnumerator(eng::Routine coroutine, Action completed) {
    co_await std::move(coroutine);
    if (completed) completed();
}

eng::Routine SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(Condition terminateFunc,
                                                                   Action frameFunction,
                                                                   Action onFinished) {
    if (!terminateFunc) throw eng::EngineError("Terminate Action important to Call this Coroutine");
    for (;;) {
        // Tested ahead of the frame function, so a condition that already holds ends the routine
        // without a call of it.
        if (terminateFunc()) {
            if (onFinished) onFinished();
            co_return;
        }
        if (frameFunction) frameFunction();
        co_await eng::NextFrame{};
    }
}

namespace {

/// One step of at most `maxDelta` from `current` towards `target`, landing on it when close.
float StepTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    // A negative maxDelta fails the test above and moves away from the target, so a negative speed
    // never arrives.
    return target - current >= 0 ? current + maxDelta : current - maxDelta;
}

// The direction comes from start and end, not from the last step. Equal ends satisfy neither side,
// which is why both routines handle near-equal ends before their loops.
bool Arrived(float start, float end, float current) {
    return (start < end && current >= end) || (start > end && current <= end);
}

}  // namespace

eng::Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, FloatStep onCallOnFrame,
                                                    Action onFinished, SpeedFunction speed) {
    if (!speed) speed = [](float) { return 1.f; };
    // Ends this close complete without a frame callback; for equal ones Arrived would never hold
    // and the loop would not end.
    if (std::abs(start - end) < eng::math::kEpsilon) {
        if (onFinished) onFinished();
        co_return;
    }
    float current = start;
    for (;;) {
        // The speed is asked anew each frame with the current value. From 0 to 1 at speed 1 with
        // frames of 0.4 seconds, the callback gets 0.4, 0.8 and then 1.
        current = StepTowards(current, end, speed(current) * eng::Time::DeltaTime());
        if (Arrived(start, end, current)) {
            if (onCallOnFrame) onCallOnFrame(end);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await eng::NextFrame{};
    }
}

eng::Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, FloatStep onCallOnFrame,
                                                    Action onFinished, float speed) {
    // The inner routine runs onFinished, so nothing may follow this line: the runner can be gone
    // by then.
    co_await MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), std::move(onFinished),
                                   SpeedFunction([speed](float) { return speed; }));
}

eng::Routine SimpleCoroutine::MoveTowardsAngleEnumerator(float start, float end,
                                                         FloatStep onCallOnFrame, Action onFinished,
                                                         float speed) {
    if (std::abs(start - end) < eng::math::kEpsilon) {
        if (onFinished) onFinished();
        co_return;
    }
    float current = start;
    for (;;) {
        // The signed difference along the shorter arc, in (-180, 180].
        float delta = end - current;
        // From 350 to 10 the raw difference is -340, and adding a full turn gives 20. At 15
        // degrees per frame the value goes to 365, where the difference is 5, and then to end.
        // Delivered angles can thus pass 360 or fall below 0.
        delta = std::clamp(delta - std::floor(delta / 360.f) * 360.f, 0.f, 360.f);
        if (delta > 180.f) delta -= 360.f;
        const float maxDelta = speed * eng::Time::DeltaTime();
        if (-maxDelta < delta && delta < maxDelta)
            current = end;
        else
            current = StepTowards(current, current + delta, maxDelta);
        // The linear end test may never hold on a path through 0; landing within maxDelta of
        // the end sets current = end above, which always meets it.
        if (Arrived(start, end, current)) {
            if (onCallOnFrame) onCallOnFrame(end);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await eng::NextFrame{};
    }
}

eng::Routine SimpleCoroutine::MergeSequence(std::vector<eng::Routine> routines, Action completed,
                                            float delayBetween) {
    for (eng::Routine& routine : routines) {
        co_await std::move(routine);
        if (delayBetween > 0) co_await eng::WaitSeconds{delayBetween};
    }
    // An empty list comes straight here. The completion is called as given, without Finishing; to
    // have a runner removed afterwards, pass the whole routine to Coroutine.
    if (completed) completed();
}
