#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

/// Runs one frame-stepped task for code that does not want to own a component: wait for a
/// condition, wait some seconds, drive a value over several frames, or run a sequence of
/// routines. When the task ends it runs the caller's completion and then, with AutoDestruct,
/// removes itself at once (together with the host object it created).
///
/// The instance operations start a routine on this runner; the static builders only build a
/// routine, so a caller can start it on its own component or await it from its own routine.
/// Every callback may be empty and is then skipped, except the conditions of WaitUntil and
/// CallCoroutineForEveryFrame. A callback that throws stops its routine and the runner stays.
class SimpleCoroutine : public eng::Component {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;
    using FloatStep = std::function<void(float)>;
    using SpeedFunction = std::function<float(float)>;

    /// A runner on `go`, or on a new root object named "SimpleCoroutine" when `go` is empty,
    /// destroyed or about to be destroyed (a runner there would die before its task ends).
    static SimpleCoroutine* Create(eng::Handle<eng::GameObject> go = {}, bool autoDestruct = true);

    /// True when the runner made its own host object (and removes it with itself).
    bool IsMineObject() const { return isMineObject_; }
    /// Whether the runner removes itself after a task's completion callback.
    bool AutoDestruct() const { return autoDestruct_; }
    void SetAutoDestruct(bool on) { autoDestruct_ = on; }

    /// Stops every task of this runner without its completion, then removes the runner if
    /// AutoDestruct is set.
    void StopCoroutineManually();

    // --- tasks: each runs its completion and then disposes of the runner -------------------

    /// Tests `condition` now and then once per frame; throws EngineError when it is empty.
    void WaitUntil(Condition condition, Action action);
    /// Waits `delay` seconds of scaled game time.
    void Delay(float delay, Action onFinished = {});
    /// Exponential ease towards `targetNormalized` that ends by delivering exactly 1.
    void LerpNormalized(FloatStep onCallOnFrame, Action onFinished = {}, float lerpSpeed = 1,
                        float startNormalized = 0, float targetNormalized = 1.1f);
    /// Runs `coroutine` to its end.
    void Coroutine(eng::Routine coroutine, Action completed = {});
    /// Calls `frameFunction` every frame until `terminateFunc` holds.
    void CallCoroutineForEveryFrame(Condition terminateFunc, Action frameFunction,
                                    Action onFinished = {});
    /// Moves a value from `start` to `end` at `speed(current)` units per second. The speed
    /// function has no default so that calls without one pick the constant-speed form.
    void MoveTowards(float start, float end, FloatStep onCallOnFrame, Action onFinished,
                     SpeedFunction speed);
    /// Moves a value from `start` to `end` at `speed` units per second.
    void MoveTowards(float start = 0, float end = 1, FloatStep onCallOnFrame = {},
                     Action onFinished = {}, float speed = 1);
    /// Moves a point along the straight line at `speed` units per second.
    void MoveTowards(eng::Vec3 start, eng::Vec3 end, std::function<void(eng::Vec3)> onCallOnFrame,
                     Action onFinished = {}, float speed = 1);
    /// Turns from `start` to `end`; `normalizedSpeed` is fractions of the turn per second.
    void MoveTowards(eng::Quaternion start, eng::Quaternion end,
                     std::function<void(eng::Quaternion)> onCallOnFrame, Action onFinished = {},
                     float normalizedSpeed = 1);
    /// Turns an angle in degrees along the shorter arc at `speed` degrees per second.
    void MoveTowardsAngle(float start = 0, float end = 1, FloatStep onCallOnFrame = {},
                          Action onFinished = {}, float speed = 1);

    // --- routine builders: nothing runs until the routine is started or awaited -------------

    static eng::Routine WaitUntilEnumerator(Condition condition, Action completed = {});
    static eng::Routine DelayEnumerator(float delay, Action onFinished = {});
    /// Ends on the first step whose value reaches 1.0, so a target at or below 1 never ends.
    static eng::Routine LerpNormalizedEnumerator(FloatStep onCallOnFrame, Action onFinished = {},
                                                 float lerpSpeed = 1, float startNormalized = 0,
                                                 float targetNormalized = 1.1f);
    static eng::Routine CoroutineEnumerator(eng::Routine coroutine, Action completed = {});
    /// Fails at its first step when `terminateFunc` is empty.
    static eng::Routine CallCoroutineForEveryFrameEnumerator(Condition terminateFunc,
                                                             Action frameFunction,
                                                             Action onFinished = {});
    /// An empty speed function counts as a constant speed of 1.
    static eng::Routine MoveTowardsEnumerator(float start, float end, FloatStep onCallOnFrame,
                                              Action onFinished, SpeedFunction speed);
    static eng::Routine MoveTowardsEnumerator(float start = 0, float end = 1,
                                              FloatStep onCallOnFrame = {}, Action onFinished = {},
                                              float speed = 1);
    static eng::Routine MoveTowardsAngleEnumerator(float start = 0, float end = 1,
                                                   FloatStep onCallOnFrame = {},
                                                   Action onFinished = {}, float speed = 1);
    /// Runs the routines one after another, waiting `delayBetween` seconds after each (the
    /// last one included) when it is above 0, then runs `completed`.
    static eng::Routine MergeSequence(std::vector<eng::Routine> routines, Action completed = {},
                                      float delayBetween = 0);

private:
    void FinishAndDestroy(Action onFinished = {});
    /// The completion handed to a routine: the caller's callback, then the disposal.
    Action Finishing(Action onFinished);
    void Run(eng::Routine routine);

    bool isMineObject_ = false;
    bool autoDestruct_ = true;
};
