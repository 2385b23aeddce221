/*
 * Takes the smaller of two limits on the process: its CPU affinity and its cgroup quota. For the
 * quota it finds the process's cgroup in /proc, then climbs to the mount root, reading a limit at
 * each level. Text that cannot be read or parsed counts as no limit, so the affinity count then
 * stands.
 */
#include "engine/core/CpuCount.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace eng {
namespace {

// Trims blanks and the final newline, then demands that all the rest is one number: "max", "12x",
// empty text and overflow give none.
std::optional<long long> Number(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string ReadSmall(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int AffinityCores() {
#if !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the kernel's mask is wider than cpu_set_t; the thread library's count
    // then stands in.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // The browser has no affinity to ask: the page's own count of cores.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// The smallest quota of the process's cgroup and the cgroups above it: a limit set on a
// parent holds for every cgroup under it.
std::optional<int> QuotaCores() {
    // Must outlive `path`, which is a view into this text.
    const std::string self = ReadSmall("/proc/self/cgroup");
    bool v2 = false;
    const auto path = CpuCgroupPath(self, v2);
    if (!path) return std::nullopt;
    const std::filesystem::path root = v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/cpu";
    std::optional<int> least;
    // The leading slash has to go: joining an absolute path to `root` would discard `root`.
    std::filesystem::path rel = std::filesystem::path(std::string(*path)).relative_path();
    for (;;) {
        const std::filesystem::path dir = root / rel;
        std::optional<int> here;
        if (v2) {
            here = CoresOfCpuMax(ReadSmall(dir / "cpu.max"));
        } else {
            const auto quota = Number(ReadSmall(dir / "cpu.cfs_quota_us"));
            const auto period = Number(ReadSmall(dir / "cpu.cfs_period_us"));
            if (quota && period) here = CoresOfQuota(*quota, *period);
        }
        if (here) least = least ? std::min(*least, *here) : *here;
        // Tested after the read so that the root level counts too: a/b reads a/b, then a, then the
        // root itself.
        if (rel.empty()) break;
        rel = rel.parent_path();
    }
    return least;
}

}  // namespace

std::optional<int> CoresOfQuota(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return std::nullopt;
    // Rounds up: 150000 per 100000 gives 249999 / 100000, so 2 cores, and 50000 gives 1.
    return int(std::max(1LL, (quota + period - 1) / period));
}

std::optional<int> CoresOfCpuMax(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view quota = text.substr(0, space);
    if (quota == "max") return std::nullopt;
    const auto q = Number(quota), p = Number(text.substr(space + 1));
    if (!q || !p) return std::nullopt;
    return CoresOfQuota(*q, *p);
}

std::optional<std::string_view> CpuCgroupPath(std::string_view text, bool& v2) {
    std::optional<std::string_view> unified;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // id:controllers:path
        const std::size_t a = line.find(':');
        const std::size_t b = a == std::string_view::npos ? a : line.find(':', a + 1);
        if (b == std::string_view::npos) continue;
        std::string_view controllers = line.substr(a + 1, b - a - 1);
        const std::string_view path = line.substr(b + 1);
        if (line.substr(0, a) == "0" && controllers.empty()) {
            // Held back rather than returned, since a v1 line naming cpu may still follow and
            // wins.
            unified = path;
            continue;
        }
        while (!controllers.empty()) {
            const std::size_t comma = std::min(controllers.find(','), controllers.size());
            // Compares whole names, so "cpuset" or "cpuacct" does not pass for "cpu".
            if (controllers.substr(0, comma) == "cpu") {
                v2 = false;
                return path;
            }
            controllers.remove_prefix(std::min(comma + 1, controllers.size()));
        }
    }
    // With neither line found, `v2` keeps the caller's value.
    if (unified) v2 = true;
    return unified;
}

int UsableCores() {
    int cores = AffinityCores();
    if (const auto quota = QuotaCores()) cores = std::min(cores, *quota);
    return std::max(1, cores);
}

}  // namespace eng
