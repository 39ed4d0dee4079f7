// The Qt 5 Charts side of console_reportpages_traffic_chart_bench, kept apart so that neither
// Qt's headers nor the platform's meet in one translation unit. Qt runs on its offscreen
// platform (qt_peer.h); a frame is the chart view rendered whole into an image of its size.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace traffic_chart_peer {

// One series: x as OLE dates, y values, an RGB colour (0xRRGGBB).
struct Series {
    std::vector<double> x, y;
    unsigned colour = 0;
};

// The series as QAreaSeries (each filled from its line down or up to zero) over a date-time axis
// and a value axis, no legend, in a QChartView of width x height. One frame per iteration.
void AreaRepaint(benchmark::State& state, const std::vector<Series>& series, int width, int height);

// The same view; per iteration the tip of the point under a fixed cursor: the values the cursor
// stands for (QChart::mapToValue) and the nearest point of the series at that time, as a text.
void AreaHover(benchmark::State& state, const std::vector<Series>& series, int width, int height);

void Stop();

}  // namespace traffic_chart_peer
