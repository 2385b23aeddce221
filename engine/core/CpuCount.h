#pragma once
#include <optional>
#include <string_view>

namespace eng {

/// How many cores this process may really run on: the CPUs of its affinity mask (taskset,
/// a container's cpuset), lowered to a container's CPU quota where one is set (a cgroup's
/// cpu.max, or cpu.cfs_quota_us / cpu.cfs_period_us). At least 1. The machine's count of
/// cores says nothing of either.
int UsableCores();

/// The cores a CPU quota allows, rounded up: `quota` microseconds of CPU per `period`.
/// None when there is no quota (a negative quota, or a period that is not positive).
std::optional<int> CoresOfQuota(long long quota, long long period);
/// A cgroup v2 cpu.max text ("max 100000", "150000 100000"): the cores its quota allows, or
/// none when it sets no quota or does not read as one.
std::optional<int> CoresOfCpuMax(std::string_view text);
/// The cgroup of the CPU controller in a /proc/self/cgroup text: the v1 line that names
/// "cpu" among its controllers, else the v2 line ("0::/path"). Empty when neither is there.
std::optional<std::string_view> CpuCgroupPath(std::string_view procSelfCgroup, bool& v2);

}  // namespace eng
