// Wall-clock timing for the benchmarks that time whole operations themselves: milliseconds since
// a start, and the median of several timed runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace tarvex_bench {

using SkinClock = std::chrono::steady_clock;

inline double MillisecondsSince(SkinClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SkinClock::now() - start).count();
}

// The median of `runs` timed calls of work().
template <typename Work>
double MedianMs(int runs, Work&& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = SkinClock::now();
        work();
        ms.push_back(MillisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace tarvex_bench
