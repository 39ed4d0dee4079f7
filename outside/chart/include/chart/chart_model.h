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
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chart/point_list.h"
#include "platform/win_types.h"

namespace chart {

// Series kinds as callers pass them.
constexpr int kSeriesLine = 0;
constexpr int kSeriesBar = 1;
constexpr int kSeriesHorizontalBar = 2;
constexpr int kSeriesArea = 3;
constexpr int kSeriesPie = 5;
constexpr int kSeriesFastLine = 6;
constexpr int kSeriesGauge = 62;         // circular gauge: a dial with a hand
constexpr int kSeriesNumericGauge = 63;  // a framed number text
bool IsKnownSeriesKind(int kind);
bool IsGaugeKind(int kind);

// Built-in functions of a derived series (it draws a function of its source series).
constexpr int kFunctionNone = 0;
constexpr int kFunctionTrend = 13;  // the least-squares line through the source's points

// Legend positions.
constexpr int kLegendLeft = 0;
constexpr int kLegendRight = 1;
constexpr int kLegendTop = 2;
constexpr int kLegendBottom = 3;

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
    // An end of the range follows the points when `automatic` and its own flag are both set;
    // otherwise it stands at `minimum` / `maximum`.
    bool automatic = true;
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double minimum = 0.0;
    double maximum = 0.0;
    double increment = 0.0;  // 0: chosen from the space
    std::string title;
    int titleAngle = 0;
    std::string labelFormat;  // dates on a date axis, "0.00"-style decimals on a number axis
    std::vector<std::pair<double, std::string>> customLabels;  // value -> text, replace the ticks
};

// A font as callers name it: face name (empty: the chart's own), size in points (0: the chart's
// own), colour.
struct ChartFont {
    std::string name;
    int size = 0;
    COLORREF colour = 0x000000;
};

// A title band: the header on top or the footer at the bottom. Drawn when shown and not empty.
struct ChartTitle {
    std::string text;
    bool visible = true;
    ChartFont font;
};

// The ground the chart is drawn on.
struct ChartPanel {
    COLORREF colour = 0xFFFFFF;
    bool gradientVisible = false;  // top to bottom from start to end colour
    COLORREF gradientStart = 0xFFFFFF;
    COLORREF gradientEnd = 0xFFFFFF;
    int bevelOuter = 0;  // 0 none, 1 raised, 2 lowered
    int bevelInner = 0;
    bool borderVisible = false;
    COLORREF borderColour = 0x808080;
    int rounding = 0;  // corner radius of the border, pixels
};

// A coloured stretch of a dial's scale, in scale values.
struct ChartGaugeBand {
    bool visible = false;
    double start = 0.0;
    double end = 0.0;
    COLORREF colour = 0x00C000;
};

struct ChartGauge {
    double maximum = 100.0;
    double totalAngle = 270.0;  // degrees, centred on the top
    double tickStep = 10.0;
    double value = 0.0;
    int tickLength = 8;       // pixels
    int minorTickLength = 0;  // pixels; 0 draws none
    int minorTickCount = 4;   // between two ticks
    ChartGaugeBand bands[2];
    COLORREF handColour = kPaletteColour;  // 0: the series' colour
    bool handOutline = true;
    COLORREF centreColour = kPaletteColour;
    bool centreOutline = true;
    COLORREF faceColour = 0xFFFFFF;
    COLORREF frameColour = 0x000000;
    int labelSize = 0;  // points; 0: the chart's own
    // The numeric gauge: its value text, the font and colour it is drawn in, two marker texts
    // (drawn small above and below it).
    std::string text;
    ChartFont font{std::string(), 0, 0x00C000};
    std::string markers[2];
};

struct ChartSeries {
    unsigned id = 0;  // unique for the model's life: automation objects find their series by it
    int kind = kSeriesLine;
    COLORREF colour = kPaletteColour;
    bool xDateTime = false;
    PointList<ChartPoint> points;  // of a derived series: worked out from its source
    ChartGauge gauge;
    std::string title;          // the legend's name of the series; empty: "Series n"
    bool marksVisible = false;  // each point's value written beside it
    // The outline of bars and the top edge of an area, drawn while shown; black by default.
    COLORREF edgeColour = 0x000000;
    bool edgeVisible = true;
    // How much of an area's fill lets the panel through, in percent (0 opaque, 100 none).
    int transparency = 0;
    // A derived series: the function and the name of its source ("Series" and its index).
    int function = kFunctionNone;
    std::string source;
    // How many points have been removed from the series' front over its life.
    unsigned long long dropped = 0;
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
    // Removes the first `count` points of `series` (its oldest on a time axis); the number left,
    // -1 for no series or a count outside 0 to its size (nothing removed then).
    int RemoveFirstPoints(int series, int count);
    // Sets the time axis to the range [low, high] (no longer automatic). When it was on a set
    // range already, only that range changed: the move is counted in `axisMoves`. The revision
    // moves either way.
    void SetTimeRange(double low, double high);

    // Makes `series` derived: `function` of the series named `source` ("Series" and an index).
    // False, and nothing changed, for no series or an unknown function.
    bool SetFunction(int series, int function, const std::string& source);
    // Works out the points of every derived series from its source again. Readers of the model
    // (the renderer, hit tests) call it before they look at points.
    void UpdateDerived();

    // The range of an axis to zoom into (value and time axis), kept so that UnZoom restores
    // the ranges the chart had before the first zoom.
    void Zoom(double xMin, double xMax, double yMin, double yMax);
    void UnZoom();

    // The colour a series and one of its points are drawn in.
    COLORREF SeriesColour(int series) const;
    COLORREF PointColour(int series, int point) const;
    // True when some series of the chart plots dates along the time axis.
    bool TimeAxisIsDates() const;

    std::string header;
    bool headerVisible = true;
    ChartFont headerFont;
    ChartTitle footer;
    bool legendVisible = true;
    int legendPosition = kLegendRight;
    std::map<int, std::string> legendTexts;  // item index -> the text shown instead of its own
    ChartPanel panel;
    bool view3D = false;
    int depth3D = 15;  // percent of a bar's width
    bool backWallVisible = true;
    int backWallSize = 0;
    // Dragging a rectangle with the left button zooms into it; dragging up and left undoes it.
    bool zoomEnabled = true;
    bool zoomed = false;
    ChartAxis unzoomedValueAxis;
    ChartAxis unzoomedTimeAxis;
    ChartAxis valueAxis;
    ChartAxis timeAxis;
    // Settings that change only the look, by path ("1.30", "17.10.2"), as last put; kept so that
    // a chart can be inspected, never drawn from.
    std::map<std::string, std::string> look;
    // Counts every change, so that a window repaints only when the model moved on.
    unsigned revision = 0;
    // Counts the changes that only added points at a series' end or removed its first points
    // (AddPoint, AddValue, RemoveFirstPoints; each moves the revision too). A drawing whose
    // revision moved on by exactly as much as this counter saw nothing else change.
    unsigned growth = 0;
    // Counts the changes that only moved the time axis from one set range to another
    // (SetTimeRange on a set axis; each moves the revision too).
    unsigned axisMoves = 0;

private:
    std::vector<ChartSeries> series_;
    unsigned nextId_ = 1;
};

// The least-squares line through `points` (finite ones), one point per source point at its x;
// empty for no points.
std::vector<ChartPoint> TrendPoints(std::span<const ChartPoint> points);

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
