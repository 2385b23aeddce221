#pragma once
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace eng {

/// Work split over the machine's cores for start-up chores such as drawing art. Game code
/// goes through here instead of starting threads itself.
class Jobs {
public:
    /// Runs job(0) ... job(count - 1), each exactly once, on up to `maxThreads` threads (the
    /// calling one included; 0 picks the number of cores, at most 8) and returns when all have
    /// run. The first exception a job throws is rethrown here, in the caller, once every other
    /// job has finished; jobs not yet started are then skipped.
    static void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                            int maxThreads = 0);
    /// How many threads ParallelFor uses when asked for 0: the cores, at most 8 and at most
    /// the cap.
    static int DefaultThreads();
    /// Caps DefaultThreads (0: no cap). A platform whose threads come from a fixed pool (the
    /// browser's workers) keeps the threads that paints and searches ask for at once within it.
    static void SetThreadCap(int cap);
};

/// One piece of work run on a worker thread while frames go on: the frame asks `Done()` and
/// never waits. The work gets a stop token and should return soon once a stop is requested.
/// Dropping the job requests the stop and joins the worker, so work must check the token often
/// enough that this is quick; whatever the work captured lives until it has returned.
class BackgroundJob {
public:
    BackgroundJob();
    explicit BackgroundJob(std::function<void(std::stop_token)> work);
    ~BackgroundJob();
    BackgroundJob(BackgroundJob&&) noexcept;
    BackgroundJob& operator=(BackgroundJob&&) noexcept;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    /// A job was started and has not been dropped.
    bool Started() const { return worker_ != nullptr; }
    /// The work has returned or thrown; what it wrote is then visible to the caller.
    bool Done() const;
    /// Blocks until the work has returned or thrown; at once when no job was started. For the
    /// few places that must have the result now (a headless frame, a cover that closes).
    void Wait() const;
    /// Asks the work to stop; returns at once.
    void RequestStop();
    /// The exception the work ended with, once done; null when it returned normally.
    std::exception_ptr Failure() const;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

/// A background job that hands back one value: `Take()` gives it once the work is done (or
/// rethrows what the work threw) and nothing before; it never blocks.
template <class T>
class BackgroundTask {
public:
    BackgroundTask() = default;
    explicit BackgroundTask(std::function<T(std::stop_token)> work)
        : slot_(std::make_shared<std::optional<T>>()) {
        job_ = BackgroundJob(
            [slot = slot_, work = std::move(work)](std::stop_token stop) { *slot = work(stop); });
    }

    bool Running() const { return job_.Started() && !job_.Done(); }
    /// Blocks until the work is done (see BackgroundJob::Wait).
    void Wait() const { job_.Wait(); }
    bool Started() const { return job_.Started(); }
    void RequestStop() { job_.RequestStop(); }
    /// The value, once: the job is dropped with it. Nothing while the work still runs or
    /// when no job was started.
    std::optional<T> Take() {
        if (!job_.Started() || !job_.Done()) return std::nullopt;
        const std::exception_ptr failure = job_.Failure();
        std::optional<T> out = std::move(*slot_);
        job_ = BackgroundJob();
        slot_.reset();
        if (failure) std::rethrow_exception(failure);
        return out;
    }

private:
    std::shared_ptr<std::optional<T>> slot_;
    BackgroundJob job_;
};

}  // namespace eng
