/*
 * Runs work on threads in two ways: ParallelFor shares out numbered jobs and blocks until its
 * threads are finished, while BackgroundJob gives one function its own thread and lets the owner
 * poll. Both catch what the work throws and keep it as an exception_ptr, which ParallelFor
 * rethrows and BackgroundJob hands out through Failure.
 */
#include "engine/core/Jobs.h"

#include "engine/core/CpuCount.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

namespace {
std::atomic<int> g_threadCap{0};
}

int Jobs::DefaultThreads() {
    // The cores given to the process, not the machine's (taskset, a container); read once.
    static const int cores = UsableCores();
    const int cap = g_threadCap.load(std::memory_order_relaxed);
    // With 16 cores, a cap of 4 gives 4 and a cap of 12 still gives 8. The upper bound is never
    // below 1, as clamp requires.
    return std::clamp(cores, 1, cap > 0 ? std::min(cap, 8) : 8);
}

void Jobs::SetThreadCap(int cap) {
    g_threadCap.store(std::max(0, cap), std::memory_order_relaxed);
}

void Jobs::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job,
                       int maxThreads) {
    if (count == 0) return;
    const int wanted = maxThreads > 0 ? maxThreads : DefaultThreads();
    // No more threads than jobs: 3 jobs with 8 wanted use the caller and two workers.
    const int threads = int(std::min<std::size_t>(std::size_t(wanted), count));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr first;
    std::mutex firstLock;
    auto worker = [&] {
        // The atomic increment hands each index to one thread, so slow jobs don't hold up the
        // rest. After a failure, threads finish their current job and take no other.
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                job(i);
            } catch (...) {
                // A job that throws on a worker would end the program; carry it to the caller.
                std::lock_guard lock(firstLock);
                if (!first) first = std::current_exception();
                failed = true;
            }
        }
    };
    {
        // Leaving this block joins the workers, which makes reading `first` without the lock sound
        // and keeps the captured locals alive long enough.
        std::vector<std::jthread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace eng

namespace eng {

struct BackgroundJob::Worker {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    // Declared last so it is destroyed first: the join happens while `done` and `failure` still
    // exist.
    std::jthread thread;
};

BackgroundJob::BackgroundJob(std::function<void(std::stop_token)> work)
    : worker_(std::make_unique<Worker>()) {
    // The thread holds the heap Worker's address, not `this`, so moving the BackgroundJob leaves
    // it valid.
    Worker* w = worker_.get();
    w->thread = std::jthread([w, work = std::move(work)](std::stop_token stop) {
        try {
            work(stop);
        } catch (...) {
            w->failure = std::current_exception();
        }
        // Stored after `failure`, with release order, so whoever sees `done` as true also sees the
        // exception and the work's results.
        w->done.store(true, std::memory_order_release);
        w->done.notify_all();
    });
}

BackgroundJob::BackgroundJob() = default;
BackgroundJob::~BackgroundJob() = default;  // the jthread requests the stop and joins
BackgroundJob::BackgroundJob(BackgroundJob&&) noexcept = default;
BackgroundJob& BackgroundJob::operator=(BackgroundJob&&) noexcept = default;

bool BackgroundJob::Done() const {
    return worker_ && worker_->done.load(std::memory_order_acquire);
}

void BackgroundJob::Wait() const {
    if (worker_) worker_->done.wait(false, std::memory_order_acquire);
}

void BackgroundJob::RequestStop() {
    if (worker_) worker_->thread.request_stop();
}

std::exception_ptr BackgroundJob::Failure() const {
    return Done() ? worker_->failure : nullptr;
}

}  // namespace eng
