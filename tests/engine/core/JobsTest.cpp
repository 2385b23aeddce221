#include "engine/core/Jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(JobsTest, EveryJobRunsExactlyOnce) {
    for (int threads : {0, 1, 3, 16}) {
        std::vector<std::atomic<int>> runs(100);
        eng::Jobs::ParallelFor(
            runs.size(), [&](std::size_t i) { ++runs[i]; }, threads);
        for (std::size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(runs[i], 1) << "job " << i << ", " << threads << " threads";
    }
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
    EXPECT_GE(ran, 6);
    EXPECT_NO_THROW(eng::Jobs::ParallelFor(0, [](std::size_t) { throw 1; }));
}

}  // namespace
