// Drawing a ChartModel onto any device context (a window's, or a memory bitmap's for charts
// that are never shown), the geometry it used (for hit tests and pixel-to-value questions) and
// pictures of a chart for files.
//
// The picture: white ground, the header centred on top, the legend on the right when shown and
// there is something to list, then either the first pie (a pie chart: slices clockwise from the
// top, labels beside them), the first gauge (a dial), or the axes with every line, bar and area
// series over a grid. Lines and areas are drawn from each pixel column's first, lowest, highest
// and last point where that gives the pixels of every point (one-pixel solid pens over a
// copying mix): a cost of the plot's columns rather than the points.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_model.h"
#include "platform/gdi.h"
#include "platform/image_codecs.h"

namespace chart {

struct ChartLayout {
    RECT plot{};  // inside the axes; pies and gauges use it as their frame
    double xMin = 0.0, xMax = 1.0;
    double yMin = 0.0, yMax = 1.0;
    double barStep = 1.0;  // x units from one bar to the next (the smallest gap)
    bool axes = false;     // false for pies, gauges and empty charts
    int pieSeries = -1;
    int pieRadius = 0;           // the pie's radius, its slices' labels left room inside the plot
    bool pieLabelsWrap = false;  // labels with a blank on two lines, for a larger pie
    int gaugeSeries = -1;
    // The plot's left and right edges before the room the time axis' first and last labels
    // take (axes only).
    int labelsLeft = 0, labelsRight = 0;
};

// The client rows and columns of a drawing's grid lines (at its axes' labels).
struct PlotGrid {
    std::vector<int> rows;
    std::vector<int> columns;
};

// The geometry DrawChart uses for `area` (texts measured on `dc`).
ChartLayout LayoutChart(const ChartModel& model, HDC dc, const RECT& area);
// LayoutChart of `model` in `area` when all that changed since `kept` (LayoutChart of it in
// `area`, or this function's answer) is its time axis' range, set at both ends before and now:
// `kept` with the axis' ends and its first and last labels' room worked out again (nothing else
// of the layout follows the time axis' range). Lays the chart out whole when the axis is not
// set to a range of its own or `kept` has no axes.
ChartLayout LayoutMovedTimeAxis(const ChartModel& model, HDC dc, const RECT& area,
                                const ChartLayout& kept);
// Draws the chart; the layout it drew with, and in `grid` (when given) its grid lines.
ChartLayout DrawChart(const ChartModel& model, HDC dc, const RECT& area, PlotGrid* grid = nullptr);

// Whether a drawing of `model` can take points added at a series' end, or removed from its
// front, by drawing only the plot columns they reach again (RedrawPlotColumns): both axes set
// to ranges of their own (so the layout does not follow the points), a plain panel, and only
// line and fast line series without marks or functions, each of no point or of two or more,
// their points finite with x ascending.
bool RedrawsByColumns(const ChartModel& model);
// Draws the inside of the plot of `layout` (inside its frame) between client columns
// [left, right) again, as DrawChart draws those pixels for `model` with that layout and grid:
// the panel, the grid and the lines. For a model RedrawsByColumns accepts, laid out as `layout`
// with `grid` (both as DrawChart gave them).
void RedrawPlotColumns(const ChartModel& model, const ChartLayout& layout, const PlotGrid& grid,
                       HDC dc, int left, int right);
// The grid lines DrawChart draws for `model` laid out as `layout` (texts measured on `dc`).
PlotGrid PlotGridOf(const ChartModel& model, const ChartLayout& layout, HDC dc);
// PlotGridOf's columns alone: the time axis' grid lines (the value axis' labels not made).
std::vector<int> TimeGridColumns(const ChartModel& model, const ChartLayout& layout, HDC dc);
// The rows of the time axis's labels under the plot of `layout` (from the row below the plot's
// frame), across `area`.
RECT TimeLabelRows(const ChartLayout& layout, HDC dc, const RECT& area);
// Draws `rows` (TimeLabelRows of the model's layout in `area`) again as DrawChart draws them
// for `model` in `area`: panel, labels, titles and whatever else reaches into them. For a
// model RedrawsByColumns accepts (its series keep inside the plot). `layout`, when given, is
// LayoutChart of the model in `area` as it is now (it is not worked out again).
void RedrawTimeLabels(const ChartModel& model, HDC dc, const RECT& area, const RECT& rows,
                      const ChartLayout* layout = nullptr);
// The time axis's labels as DrawChart writes them under the plot: each label's centre (client
// x) and text, from the left. Labels that would run into the one before them are left out, with
// their grid lines, whatever asked for them (an increment, custom labels or one per bar); none
// for pies, gauges and empty charts.
std::vector<std::pair<int, std::string>> TimeAxisLabelPlaces(const ChartModel& model, HDC dc,
                                                             const RECT& area);

// Pixel <-> value on the axes of a layout.
double ScreenToX(const ChartLayout& layout, int x);
double ScreenToY(const ChartLayout& layout, int y);
int XToScreen(const ChartLayout& layout, double x);
// Whether each of the first `count` points of `series` lies `shift` columns further left under
// `now` than under `was` (XToScreen of its x).
bool PointsMovedBy(const ChartSeries& series, std::size_t count, const ChartLayout& was,
                   const ChartLayout& now, int shift);
int YToScreen(const ChartLayout& layout, double y);

// The point of series `series` under the client position, or -1: a slice for a pie, a bar's
// rectangle, within 4 pixels of a line or area point.
int HitTestPoint(const ChartModel& model, const ChartLayout& layout, int series, int x, int y);

// The chart drawn at width x height into `out` (opaque pixels). False for a size below 1 or
// above 8192 a side.
bool RenderChartImage(const ChartModel& model, int width, int height, tarvex::DecodedImage* out);
// The same written to `path` as PNG or GIF; ImageError::None when the file was written.
tarvex::ImageError ExportChartImage(const ChartModel& model, int width, int height,
                                    const std::string& path, tarvex::ImageFormat format);

}  // namespace chart
