// Wall-clock timing for the benchmarks that time whole operations themselves: milliseconds since
// a start, and the median of several timed runs. Also the processor time of the calling thread,
// which a loaded machine does not inflate the way it does the wall clock.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace tarvex_bench {

using SkinClock = std::chrono::steady_clock;

inline double MillisecondsSince(SkinClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SkinClock::now() - start).count();
}

// Milliseconds of processor time the calling thread has used so far.
inline double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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
