#pragma once
// Paired rounds: the game and its floor run one after the other in every round, so that both
// see the same moment of a shared machine; the figure is the spread of the per-round ratios
// (min / median / max), not a ratio of means of separate blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

/// Sets `name`_min, `name`_med and `name`_max.
inline void Report(benchmark::State& state, const std::string& name, const Spread& s) {
    state.counters[name + "_min"] = benchmark::Counter(s.min);
    state.counters[name + "_med"] = benchmark::Counter(s.median);
    state.counters[name + "_max"] = benchmark::Counter(s.max);
}

/// Each round's a / b.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0) r.push_back(a[i] / b[i]);
    return r;
}

/// How many paired rounds (TUBESORT_BENCH_ROUNDS, else `fallback`).
inline int Rounds(int fallback) {
    const char* v = std::getenv("TUBESORT_BENCH_ROUNDS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}

inline bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace bench
