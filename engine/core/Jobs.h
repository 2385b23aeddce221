#pragma once
#include <cstddef>
#include <functional>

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
    /// How many threads ParallelFor uses when asked for 0.
    static int DefaultThreads();
};

}  // namespace eng
