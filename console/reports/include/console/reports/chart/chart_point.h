// ChartPoint: one point of a tailored chart window, its time in seconds since 1970-01-01 UTC and
// its value.
#pragma once

#include <cstdint>

struct ChartPoint {
    std::int64_t time = 0;
    double value = 0.0;
};
