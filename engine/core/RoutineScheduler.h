#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Component;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

/// Bookkeeping of one started (root) routine and everything nested inside it.
struct RoutineState {
    RoutineId id = 0;
    Component* owner = nullptr;  // cleared when the owner goes away
    Routine::Handle root;        // owned: destroying it destroys the whole nested chain
    Routine::Handle leaf;        // the innermost routine, the one to resume
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;  // frame in which the wait began
    double until = 0;         // for timed waits
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

/// Runs every started routine. Routines belong to a component, but the scheduler owns their
/// frames, so a routine can destroy its own component (or stop itself) safely mid-step: the
/// frame is destroyed only once the step has returned here.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const { return states_.size(); }

    /// Resumes the routines whose frame, timed or predicate wait is over.
    void RunFramePhase(long long frame, double time, double realTime);
    /// Resumes the routines waiting for the end of the frame.
    void RunEndOfFramePhase();
    /// Destroys every routine (scene teardown of the whole engine).
    void Clear();

private:
    void Resume(RoutineState& s);
    void Collect();
    std::vector<std::unique_ptr<RoutineState>> states_;
    RoutineId nextId_ = 0;
    int depth_ = 0;  // nesting of Resume calls; frames are freed only at depth 0
};

}  // namespace eng
