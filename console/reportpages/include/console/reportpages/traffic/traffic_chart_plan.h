// What the traffic chart draws of a build, apart from the chart window: the time axis's range
// and increment as OLE dates (local time), and per interface (counting only rows that carry one)
// a received series then a sent one, every point in the interface's colour, with the series
// colours the tip matches pixels against (the interface colour twice per interface).
#pragma once

#include <vector>

#include "console/reportpages/traffic/traffic_time_axis.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "foundation/values/time_face.h"
#include "platform/win_types.h"

struct TrafficChartPoint {
    double x = 0;  // OLE date of the slot time
    double y = 0;  // the slot's average (sent negated)
    COLORREF colour = 0;
    bool operator==(const TrafficChartPoint&) const = default;
};

struct TrafficChartPlan {
    double xMin = 0, xMax = 0;  // begin and end as OLE dates
    double incrementDays = 0;   // one step in days
    // Series 2m received, 2m + 1 sent; points from the last slot to the first.
    std::vector<std::vector<TrafficChartPoint>> series;
    std::vector<COLORREF> colours;  // one per series
};

// The step in days: days + hours / 24 + minutes / 1440 + seconds / 86400.
double TrafficStepDays(vorn::TimeSegment step);

// The plan of `interfaces` (null entries are rows without an interface and are passed over).
// An interface without averages, or with fewer than the axis has, draws 0 where it has none.
TrafficChartPlan MakeTrafficChartPlan(const std::vector<const CTrafficMonitor*>& interfaces,
                                      const TrafficTimeAxis& axis, vorn::TimeFace begin,
                                      vorn::TimeFace end, vorn::TimeSegment step);
