// ChartModel: what a chart shows, independent of any window: a header, a legend flag, two axes
// (the vertical value axis and the horizontal time axis) and the series with their points. The
// chart window owns one and draws it; its automation object edits it; tests read it directly.
//
// Axes run automatic (the range follows the points) until a range is set. Point x values of a
// series whose x values are dates are OLE dates (platform/ole_date.h); labels on such an axis
// follow a format in the chart's letters: yyyy year, mm month, dd day, hh hour, nn minute, ss
// second (anything else is copied). A colour of 0 means "from the palette": a series takes the
// palette colour of its index, a point its series' colour (pie slices the palette colour of the
// slice). One thread: the window's.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"

namespace chart {

// Series kinds as callers pass them.
constexpr int kSeriesLine = 0;
constexpr int kSeriesBar = 1;
constexpr int kSeriesHorizontalBar = 2;
constexpr int kSeriesArea = 3;
constexpr int kSeriesPie = 5;
constexpr int kSeriesFastLine = 6;
constexpr int kSeriesGauge = 62;
bool IsKnownSeriesKind(int kind);

constexpr COLORREF kPaletteColour = 0;
// Palette colour `index` (Windows RGB), repeating after the palette's end.
COLORREF PaletteColour(int index);

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
    std::string label;  // process code page
    COLORREF colour = kPaletteColour;
};

struct ChartAxis {
    bool automatic = true;
    double minimum = 0.0;  // used when not automatic
    double maximum = 0.0;
    double increment = 0.0;  // 0: chosen from the space
    std::string title;
    int titleAngle = 0;
    std::string labelFormat;  // dates on a date axis, "0.00"-style decimals on a number axis
    std::vector<std::pair<double, std::string>> customLabels;  // value -> text, replace the ticks
};

struct ChartGauge {
    double maximum = 100.0;
    double totalAngle = 270.0;  // degrees, centred on the top
    double tickStep = 10.0;
    double value = 0.0;
};

struct ChartSeries {
    unsigned id = 0;  // unique for the model's life: automation objects find their series by it
    int kind = kSeriesLine;
    COLORREF colour = kPaletteColour;
    bool xDateTime = false;
    std::vector<ChartPoint> points;
    ChartGauge gauge;
};

class ChartModel {
public:
    // Appends a series of `kind`; its index, or -1 for a kind the chart does not draw.
    int AddSeries(int kind);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    ChartSeries* SeriesAt(int index);
    const ChartSeries* SeriesAt(int index) const;
    ChartSeries* SeriesById(unsigned id);
    const std::vector<ChartSeries>& Series() const { return series_; }
    void RemoveAllSeries();
    // Back to a new chart: no series, automatic axes without titles or formats, no header,
    // legend shown, look settings forgotten. Series ids keep counting.
    void Reset();

    // A point with x and y (an OLE date for x on a date series); its index, -1 for no series.
    int AddPoint(int series, double x, double y, const std::string& label, COLORREF colour);
    // A value whose x is its place in the series (0, 1, 2 ...); its index, -1 for no series.
    int AddValue(int series, double value, const std::string& label, COLORREF colour);

    // The colour a series and one of its points are drawn in.
    COLORREF SeriesColour(int series) const;
    COLORREF PointColour(int series, int point) const;
    // True when some series of the chart plots dates along the time axis.
    bool TimeAxisIsDates() const;

    std::string header;
    bool legendVisible = true;
    ChartAxis valueAxis;
    ChartAxis timeAxis;
    // Settings that change only the look, by path ("1.30", "17.10.2"), as last put; kept so that
    // a chart can be inspected, never drawn from.
    std::map<std::string, std::string> look;
    // Counts every change, so that a window repaints only when the model moved on.
    unsigned revision = 0;

private:
    std::vector<ChartSeries> series_;
    unsigned nextId_ = 1;
};

// The length in days of a date-time step code (0 one second ... 24 one year); 0 for an unknown
// code.
double DateTimeStepDays(int code);

// An OLE date written with `format` in the chart's letters; an empty format gives
// "yyyy-mm-dd hh:nn".
std::string FormatChartDate(const std::string& format, double oleDate);
// A number with the decimals that a "0.00"-style format asks (none given: up to 3, trailing
// zeros dropped).
std::string FormatChartNumber(const std::string& format, double value);

}  // namespace chart
