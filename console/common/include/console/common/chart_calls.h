// The chart widget's operations as typed calls on a CTChart: each call walks one dispatch path
// of the widget (property gets down to an object, then a put or a method) and says whether the
// widget took it, so pages never write dispatch ids themselves. A chart that is not created, or
// a series index the chart does not have, makes a call answer false (-1 or 0.0 for calls that
// give a number) and changes nothing.
//
// Colours are Windows RGB (red in the low byte), 0 meaning "the chart chooses". Point x values
// of a series with dates are OLE dates (platform/ole_date.h). User-interface thread only.
#pragma once

#include <string>

#include "platform/win_types.h"

class CTChart;

namespace chart_calls {

// Series kinds.
enum class ChartKind : int {
    Line = 0,
    Bar = 1,
    HorizontalBar = 2,
    Area = 3,
    Pie = 5,
    FastLine = 6,
    Gauge = 62,
    NumericGauge = 63,
};

enum class ChartAxisKind : int { Value = 1, Time = 4 };
enum class ChartTitleBand : int { Header = 22, Footer = 23 };
enum class ChartLegendPlace : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
enum class ChartPictureKind : int { Png = 13, Gif = 14 };

// The trend function of a derived series.
constexpr int kChartTrendFunction = 13;

// --- the chart as a whole --------------------------------------------------------------------
// Adds a series; its index (from 0, in the order added) or -1.
int AddSeries(CTChart& chart, ChartKind kind);
bool RemoveAllSeries(CTChart& chart);
// Back to a new chart (no series, default looks): before a chart is destroyed and before a
// gauge's look is set up.
bool ResetChart(CTChart& chart);
// The length in days of a predefined date-time step (its code), for use as an increment; 0.0
// for an unknown code.
double DateTimeStep(CTChart& chart, int code);
bool ExportPicture(CTChart& chart, const std::string& path, ChartPictureKind kind);

// --- looks -----------------------------------------------------------------------------------
bool SetView3D(CTChart& chart, bool on);
struct PanelLook {
    COLORREF colour = 0xFFFFFF;
    bool gradient = false;
    COLORREF gradientStart = 0xFFFFFF;
    COLORREF gradientEnd = 0xFFFFFF;
    int bevelOuter = 0;  // 0 none, 1 raised, 2 lowered
    int bevelInner = 0;
    bool border = false;
    COLORREF borderColour = 0x808080;
    int rounding = 0;
};
bool SetPanel(CTChart& chart, const PanelLook& look);
bool SetBackWall(CTChart& chart, bool shown, int size);
bool SetMouseZoom(CTChart& chart, bool on);

// A title band: its text and whether it shows; its font (face name, size, colour).
bool SetTitleText(CTChart& chart, ChartTitleBand band, const std::string& text);
std::string TitleText(CTChart& chart, ChartTitleBand band);
bool SetTitleShown(CTChart& chart, ChartTitleBand band, bool shown);
bool SetTitleFont(CTChart& chart, ChartTitleBand band, const std::string& face, int size,
                  COLORREF colour);

bool SetLegendShown(CTChart& chart, bool shown);
bool SetLegendPlace(CTChart& chart, ChartLegendPlace place);
bool SetLegendText(CTChart& chart, int item, const std::string& text);

// --- axes ------------------------------------------------------------------------------------
bool SetAxisRange(CTChart& chart, ChartAxisKind axis, double minimum, double maximum);
bool SetAxisAutomatic(CTChart& chart, ChartAxisKind axis, bool on);
// One end fixed at a value (automatic off for that end alone).
bool SetAxisMaximum(CTChart& chart, ChartAxisKind axis, double maximum);
bool SetAxisMinimum(CTChart& chart, ChartAxisKind axis, double minimum);
double AxisMaximum(CTChart& chart, ChartAxisKind axis);
double AxisMinimum(CTChart& chart, ChartAxisKind axis);
bool SetAxisIncrement(CTChart& chart, ChartAxisKind axis, double increment);
bool SetAxisTitle(CTChart& chart, ChartAxisKind axis, const std::string& text, int angle);
// A label pattern: a date-time pattern ("hh:nn:ss", "d") on the time axis of dates.
bool SetAxisLabelFormat(CTChart& chart, ChartAxisKind axis, const std::string& format);
// A label of one's own at a value of the value axis.
bool AddAxisLabel(CTChart& chart, double value, const std::string& text);

// --- series ----------------------------------------------------------------------------------
bool SetSeriesColour(CTChart& chart, int series, COLORREF colour);
bool SetSeriesTitle(CTChart& chart, int series, const std::string& title);
bool SetSeriesDates(CTChart& chart, int series, bool dates);
bool SetSeriesMarks(CTChart& chart, int series, bool shown);
// Makes `series` draw `function` of the series with index `source`.
bool SetSeriesFunction(CTChart& chart, int series, int source, int function);
// A value with a label and colour (x = its place); the point's index or -1.
int AddValue(CTChart& chart, int series, double value, const std::string& label, COLORREF colour);
// An (x, y) point; its index or -1.
int AddPoint(CTChart& chart, int series, double x, double y, const std::string& label,
             COLORREF colour);
// The point under a client position; negative for none.
int PointAt(CTChart& chart, int series, int x, int y);
// The axis value a client x (time axis) or y (value axis) stands for.
double ValueAtX(CTChart& chart, int series, int x);
double ValueAtY(CTChart& chart, int series, int y);

// --- gauges ----------------------------------------------------------------------------------
struct GaugeBand {
    double start = 0.0;
    double end = 0.0;
    COLORREF colour = 0;
    bool shown = true;
};
struct GaugeLook {
    double maximum = 100.0;
    double totalAngle = 270.0;
    double tickStep = 10.0;
    int tickLength = 8;
    int minorTickLength = 0;
    COLORREF hand = 0;
    COLORREF centre = 0;
    bool outlines = true;  // hand and centre
    COLORREF face = 0xFFFFFF;
    int labelSize = 0;
};
bool SetGaugeLook(CTChart& chart, int series, const GaugeLook& look);
// Band 0 or 1 of a circular gauge.
bool SetGaugeBand(CTChart& chart, int series, int band, const GaugeBand& look);
bool SetGaugeValue(CTChart& chart, int series, double value);
// The numeric gauge: its text, font and colour, and its two marker texts.
bool SetNumericText(CTChart& chart, int series, const std::string& text);
bool SetNumericFont(CTChart& chart, int series, const std::string& face, int size, COLORREF colour);
bool SetNumericMarker(CTChart& chart, int series, int marker, const std::string& text);

}  // namespace chart_calls
