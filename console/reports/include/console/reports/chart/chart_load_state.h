// ChartLoadState: what a tailored chart window and its loader share. The window holds it and
// every load holds it too, so a load that outlives a bounded stop never reads or writes freed
// memory: the points, the time window and the loaded mark under `lock`; the database handle
// the direct readers keep open between loads, used and closed by loads only (a load that was
// asked to stop closes it on its way out; the window closes it once no load runs).
//
// Points are kept in ascending time, so points that fell out of the time window go from the
// front.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "console/reports/chart/chart_point.h"

struct ChartLoadState {
    std::mutex lock;
    std::deque<ChartPoint> points;
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
    bool loaded = false;
    // Counts the builds: a load begun before the last one keeps nothing it read.
    int generation = 0;
    // The loaders' database handle; -1 when none is open. Touched by one load at a time.
    void* dbHandle = reinterpret_cast<void*>(-1);
};
