#include "engine/core/CpuCount.h"
#include "engine/core/Jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(JobsTest, EveryJobRunsExactlyOnce) {
    for (int threads : {0, 1, 3, 16}) {
        // One atomic counter per job reveals both a skipped index and one handed to two threads.
        std::vector<std::atomic<int>> runs(100);
        eng::Jobs::ParallelFor(
            runs.size(), [&](std::size_t i) { ++runs[i]; }, threads);
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i], 1) << "job " << i << ", " << threads << " threads";
    }
}

// A platform with a fixed pool of threads caps how many a paint asks for at once: ParallelFor
// then never has more jobs running together than the cap, however many cores there are.
TEST(JobsTest, TheThreadCapBoundsTheJobsRunningAtOnce) {
    eng::Jobs::SetThreadCap(2);
    EXPECT_LE(eng::Jobs::DefaultThreads(), 2);
    std::atomic<int> running{0}, most{0};
    eng::Jobs::ParallelFor(64, [&](std::size_t) {
        const int now = ++running;
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --running;
    });
    eng::Jobs::SetThreadCap(0);
    EXPECT_LE(most.load(), 2);
    // Uncapped again: the cores the process is given (taskset, a container), at most 8.
    EXPECT_EQ(eng::Jobs::DefaultThreads(), std::clamp(eng::UsableCores(), 1, 8)) << "no cap again";
}

TEST(JobsTest, AJobThatThrowsReachesTheCallerInsteadOfEndingTheProgram) {
    std::atomic<int> ran{0};
    EXPECT_THROW(eng::Jobs::ParallelFor(
                     64,
                     [&](std::size_t i) {
                         ++ran;
                         if (i == 5) throw std::runtime_error("bad picture");
                     },
                     4),
                 std::runtime_error);
    // The counter rises before the throw, so job 5 is included. Only a lower bound is checked,
    // which leaves open how many later jobs still run.
    EXPECT_GE(ran, 6);
    // The job would throw if it were called even once, so no exception means no call.
    EXPECT_NO_THROW(eng::Jobs::ParallelFor(0, [](std::size_t) { throw 1; }));
}

// Waits in real time for a background task, as frames would go on meanwhile.
template <class T>
std::optional<T> TakeWithin(eng::BackgroundTask<T>& task, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // An exception from `Take` passes straight through to the caller; the test of throwing
        // work relies on that.
        if (auto v = task.Take()) return v;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
}

TEST(BackgroundTaskTest, HandsBackItsValueOnceWithoutEverBlocking) {
    std::atomic<bool> release{false};
    eng::BackgroundTask<int> task([&](std::stop_token) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 42;
    });
    // The work is held: asking returns at once, with nothing.
    EXPECT_TRUE(task.Running());
    EXPECT_FALSE(task.Take());
    release = true;
    EXPECT_EQ(TakeWithin(task, std::chrono::seconds(10)), 42);
    // Taken once: the task is empty afterwards.
    EXPECT_FALSE(task.Started());
    EXPECT_FALSE(task.Take());
}

TEST(BackgroundTaskTest, DroppingAsksTheWorkToStopAndWaitsForIt) {
    std::atomic<bool> sawStop{false}, ended{false};
    {
        eng::BackgroundTask<int> task([&](std::stop_token stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawStop = true;
            ended = true;
            return 0;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The work saw the stop and had returned before the task was gone.
    EXPECT_TRUE(sawStop);
    EXPECT_TRUE(ended);
}

TEST(BackgroundTaskTest, WaitReturnsOnlyOnceTheWorkIsDone) {
    eng::BackgroundTask<int>().Wait();  // nothing started: nothing to wait for
    std::atomic<bool> release{false};
    eng::BackgroundTask<int> task([&](std::stop_token) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 7;
    });
    std::jthread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    task.Wait();
    // The flag is set 20 ms later by another thread, so finding it true shows that `Wait` did not
    // return early.
    EXPECT_TRUE(release);
    EXPECT_FALSE(task.Running());
    // Waiting does not use up the value.
    EXPECT_EQ(task.Take(), 7);
}

TEST(BackgroundTaskTest, WhatTheWorkThrowsComesOutOfTake) {
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    eng::BackgroundTask<int> task([](std::stop_token) -> int { throw std::runtime_error("no"); });
    std::optional<int> got;
    EXPECT_THROW(got = TakeWithin(task, std::chrono::seconds(10)), std::runtime_error);
    // The failure counts as taken: the task is empty again, as after a value.
    EXPECT_FALSE(task.Started());
}

}  // namespace
