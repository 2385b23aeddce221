#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

// --- awaitables -----------------------------------------------------------------------------

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    auto& cp = child.promise();
    cp.state = s;
    cp.parent = parent;
    s->leaf = child;
    // The child's first step runs inline. If it finished without suspending, the parent goes
    // on without suspending either: no stack grows with a chain of instant children.
    child.resume();
    if (child.done() && !s->stopped) {
        s->leaf = parent;
        return false;
    }
    return true;
}

void Routine::Awaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
/// Parks the routine at `h`, waiting for `kind` from this frame on.
RoutineState& Park(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = Time::FrameCount();
    return *s;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::Seconds).until = Time::TimeSinceStart() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::RealSeconds).until = Time::RealtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::Until).predicate = predicate;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Park(h, WaitKind::EndOfFrame);
}

// --- scheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = ++nextId_;
    s.owner = owner;
    s.root = routine.Release();
    s.root.promise().state = &s;
    s.leaf = s.root;
    states_.push_back(std::move(state));
    RoutineId id = s.id;
    Resume(s);  // the first step runs inside the starting call
    if (depth_ == 0) Collect();
    return id;
}

void RoutineScheduler::Resume(RoutineState& s) {
    ++depth_;
    s.running = true;
    s.wait = WaitKind::None;
    s.predicate = nullptr;
    Routine::Handle h = s.leaf;
    h.resume();
    // A finished inner routine hands control back to the routine awaiting it; looping here
    // (instead of resuming the parent from inside the child) keeps the stack flat.
    while (!s.stopped && h.done()) {
        Routine::Handle parent = h.promise().parent;
        if (!parent) {
            if (h.promise().error) {
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& e) {
                    Log::Error("a routine failed and was stopped: ", e.what());
                } catch (...) {
                    Log::Error("a routine failed and was stopped");
                }
            }
            s.finished = true;
            break;
        }
        s.leaf = parent;
        h = parent;
        h.resume();
    }
    s.running = false;
    --depth_;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& s : states_)
        if (s->id == id) s->stopped = true;
    if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& s : states_)
        if (s->owner == owner) {
            s->stopped = true;
            s->owner = nullptr;
        }
    if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(states_.begin(), states_.end(),
                       [id](const auto& s) { return s->id == id && !s->stopped && !s->finished; });
}

void RoutineScheduler::RunFramePhase(long long frame, double time, double realTime) {
    // Routines started during this phase have already run their first step; they are
    // appended and skipped here by their wait frame. A predicate may stop routines or destroy
    // their owners; the depth keeps every state in place until the loop is over.
    ++depth_;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.finished || s.running || s.waitFrame >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = time >= s.until;
                break;
            case WaitKind::RealSeconds:
                ready = realTime >= s.until;
                break;
            case WaitKind::Until:
                ready = s.predicate && s.predicate();
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (ready && !s.stopped) Resume(s);
    }
    --depth_;
    Collect();
}

void RoutineScheduler::RunEndOfFramePhase() {
    // Only the routines that were waiting when the phase began: one started in it (by another
    // end-of-frame step) has run its first step already and waits for the next frame's end.
    ++depth_;
    const std::size_t waiting = states_.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        RoutineState& s = *states_[i];
        if (s.stopped || s.finished || s.running || s.wait != WaitKind::EndOfFrame) continue;
        Resume(s);
    }
    --depth_;
    Collect();
}

void RoutineScheduler::Collect() {
    // Frames are destroyed only here, never while any routine is running.
    std::vector<std::unique_ptr<RoutineState>> dead;
    auto it = std::stable_partition(states_.begin(), states_.end(), [](const auto& s) {
        return !(s->stopped || s->finished) || s->running;
    });
    std::move(it, states_.end(), std::back_inserter(dead));
    states_.erase(it, states_.end());
    for (auto& s : dead) s->root.destroy();
}

void RoutineScheduler::Clear() {
    for (auto& s : states_) s->stopped = true;
    if (depth_ == 0) Collect();
}

}  // namespace eng
