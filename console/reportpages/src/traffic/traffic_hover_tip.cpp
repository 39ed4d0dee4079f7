/*
 * Builds the hover text for a chart position by matching the pixel's colour to a series and
 * reading the value and time back from the chart. A receive series and the send series after it
 * share one colour, so the sign of the value under the pointer decides between them. No text is
 * returned when the pointer is outside the chart or on no series.
 */
#include "console/reportpages/traffic/traffic_hover_tip.h"

#include <cstdio>

#include "foundation/values/time_face.h"
#include "platform/ole_date.h"

// Returns the first match, which is the receive series when a pair shares the colour; the caller
// reaches the send series by adding 1.
int FindSeriesByColour(const std::vector<COLORREF>& colours, COLORREF colour) {
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == colour) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> TrafficHoverTipText(TrafficChartProbe& chart,
                                               const std::vector<COLORREF>& colours, int x, int y,
                                               const std::string& timePattern) {
    if (!chart.HasSeries() || !chart.IsShown()) return std::nullopt;
    const int width = chart.Width();
    const int height = chart.Height();
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    const COLORREF colour = chart.PixelAt(x, y);
    const int found = FindSeriesByColour(colours, colour);
    if (found < 0) return std::nullopt;
    const bool received = static_cast<long long>(chart.ValueAtY(found, y)) >= 0;
    const int series = received ? found : found + 1;
    // A negative result from PointAt means there is no point to describe here, so the tip is
    // dropped.
    if (chart.PointAt(series, x, y) <= -1) return std::nullopt;
    // Walks away from the zero line, up for received and down for sent, until the colour changes,
    // so the tip shows the value at the outer edge of the coloured area and not at the pointer.
    // The bounds are tested before PixelAt is called, and edge can end at -1 or at height.
    int edge = y;
    const int move = received ? -1 : 1;
    while (edge >= 0 && edge < height && chart.PixelAt(x, edge) == colour) edge += move;
    char value[64];
    std::snprintf(value, sizeof value, "%0.2f", chart.ValueAtY(series, edge));
    __time64_t seconds = 0;
    std::string time;
    // If the date cannot be converted, the time stays empty and the tip still shows the value.
    if (tarvex::TimeFromOleDate(chart.DateAtX(series, x), &seconds))
        time = vorn::TimeFace(static_cast<std::int64_t>(seconds)).FormatPattern(timePattern);
    return std::string("当前数据:") + value + "\n" + "时间：" + time;
}
