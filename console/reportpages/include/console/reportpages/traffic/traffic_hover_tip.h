// The tip over the traffic chart: the value and time of the point under the resting mouse. The
// series under the cursor is found by the colour of the chart's pixel there, against the series
// colours (the interface colour twice per interface, in series order): the first series of that
// colour wins, so two interfaces of one colour always report the first. Above the zero line the
// received series speaks, below it the sent one; the value is read where the bar or area of that
// colour ends (upwards for received, downwards for sent).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// What the tip reads of the chart window; the page's probe asks the chart, tests give their own.
class TrafficChartProbe {
public:
    virtual ~TrafficChartProbe() = default;
    virtual bool HasSeries() = 0;
    virtual bool IsShown() = 0;
    // The chart's client width and height.
    virtual int Width() = 0;
    virtual int Height() = 0;
    // The colour of the client pixel (x, y).
    virtual COLORREF PixelAt(int x, int y) = 0;
    // The vertical-axis value pixel row `y` stands for in series `series`.
    virtual double ValueAtY(int series, int y) = 0;
    // The horizontal-axis value (an OLE date, local time) pixel column `x` stands for.
    virtual double DateAtX(int series, int x) = 0;
    // The index of the series' point under (x, y), -1 for none.
    virtual int PointAt(int series, int x, int y) = 0;
};

// The index of the first of `colours` equal to `colour`, -1 for none.
int FindSeriesByColour(const std::vector<COLORREF>& colours, COLORREF colour);

// The tip's text for the cursor at (x, y) in chart client coordinates: "当前数据:" and the value
// ("%0.2f"), a line break, "时间：" and the time formatted with `timePattern` (TimeFace
// patterns). Nothing (the tip stays as it is) for a chart without series or not shown, a cursor
// outside the chart, a pixel colour no series has, or no point under the cursor. The walk to the
// end of the bar stops at the chart's edge.
std::optional<std::string> TrafficHoverTipText(TrafficChartProbe& chart,
                                               const std::vector<COLORREF>& colours, int x, int y,
                                               const std::string& timePattern);
