// Workers are sized by the cores the process is given, not by the machine's.
#include <sched.h>

#include <gtest/gtest.h>

#include "engine/core/CpuCount.h"

namespace {

TEST(UsableCores, FollowTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &saved)) ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int cores = eng::UsableCores();
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(cores, 1) << "pinned to one CPU";
    EXPECT_LE(eng::UsableCores(), CPU_COUNT(&saved));
}

struct QuotaCase {
    const char* cpuMax;
    std::optional<int> cores;
};

TEST(UsableCores, ReadAContainersCpuMax) {
    const QuotaCase cases[] = {
        {"max 100000", std::nullopt},  // no quota
        {"max 100000\n", std::nullopt},
        {"200000 100000\n", 2},      // two whole cores
        {"150000 100000", 2},        // a core and a half: both are used
        {"50000 100000", 1},         // less than one still runs
        {"100000 0", std::nullopt},  // no period: not a quota
        {"abc 100000", std::nullopt},
        {"", std::nullopt},
        {"100000", std::nullopt},
    };
    for (const QuotaCase& c : cases)
        EXPECT_EQ(eng::CoresOfCpuMax(c.cpuMax), c.cores) << '"' << c.cpuMax << '"';
    // cgroup v1: -1 is no quota.
    EXPECT_EQ(eng::CoresOfQuota(-1, 100000), std::nullopt);
    EXPECT_EQ(eng::CoresOfQuota(300000, 100000), 3);
}

TEST(UsableCores, FindTheCpuControllersCgroup) {
    struct Case {
        const char* procSelfCgroup;
        std::optional<std::string_view> path;
        bool v2;
    } const cases[] = {
        {"0::/user.slice/app.scope\n", "/user.slice/app.scope", true},
        {"4:memory:/m\n2:cpu,cpuacct:/docker/abc\n0::/\n", "/docker/abc", false},
        {"1:cpuacct,cpu:/k8s/pod\n", "/k8s/pod", false},
        {"3:cpuset:/x\n", std::nullopt, false},  // cpuset is not the quota's controller
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        bool v2 = !c.v2;
        EXPECT_EQ(eng::CpuCgroupPath(c.procSelfCgroup, v2), c.path) << c.procSelfCgroup;
        if (c.path) {
            EXPECT_EQ(v2, c.v2) << c.procSelfCgroup;
        }
    }
}

}  // namespace
