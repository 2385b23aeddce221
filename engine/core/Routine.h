#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct RoutineState;

/// A resumable per-frame routine: a C++20 coroutine returning Routine. It does nothing until
/// started with Component::StartCoroutine (which runs its first step at once) or awaited from
/// another routine (the outer one resumes only when the inner one has ended).
///
/// Coroutine functions must take their arguments by value, and a lambda with captures must
/// never be a coroutine: both dangle after the first suspension.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;  // the root's bookkeeping, shared by the nested chain
        Handle parent;                  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return bool(h_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume();
    };
    /// Awaiting a routine runs it as an inner routine to its end.
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Waits one frame: the routine resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits a number of seconds of scaled game time (a time scale of 0 freezes it).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits a number of seconds of real time, unaffected by the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds; it is tested once per frame, the first time in the next
/// frame. A predicate already true does not suspend at all.
/// GCC 12 destroys a temporary awaitable twice when a routine stopped while suspended on it
/// is destroyed: if the predicate captures more than two pointers' worth (its copy then lives
/// on the heap) and the routine may be stopped while waiting, await a named WaitUntil.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Identifies a started routine for StopCoroutine; 0 is never used.
using RoutineId = std::uint64_t;

}  // namespace eng
