// The Qt 5 Charts side of outside_chart_bench, kept apart so that neither Qt's headers nor the
// platform's meet in one translation unit. Qt runs on its offscreen platform (qt_peer.h) and a
// frame is the chart view rendered whole into an image of its size, reused from frame to frame.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace outside_chart_peer {

// A line chart of the points (x as OLE dates, y values) in a QChartView of width x height: a
// QLineSeries of one-pixel red pen over a date-time axis and a value axis, titled "CPU", no
// legend. One frame per iteration.
void LineRepaint(benchmark::State& state, const std::vector<double>& x,
                 const std::vector<double>& y, int width, int height);

// The same chart, resized every iteration between width x height and small_width x small_height
// (the chart laid out again, the series mapped again) and then rendered at its new size.
void LineResize(benchmark::State& state, const std::vector<double>& x, const std::vector<double>& y,
                int width, int height, int small_width, int small_height);

// The health dial as a QPolarChart of size x size: an angular value axis whose 0..100 spans 300
// degrees (its range runs to 120), ticks every 10 with four minor ticks between, numbered; two
// coloured bands (0-25, 25-100) as area series near the rim; the hand as a line series from the
// centre to 62; the centre as a scatter point. One frame per iteration; with resize_to > 0 the
// view alternates between size and resize_to before each frame.
void DialFrames(benchmark::State& state, int size, int resize_to);

// Ends Qt's application object (before the program's own exit).
void Stop();

}  // namespace outside_chart_peer
