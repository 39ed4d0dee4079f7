// The rules of a tailored chart window that need no window: the time window of a span code, the
// points a load makes of its records, the value axis's bound and a gauge's scale and tick step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "console/data/record_row.h"
#include "console/reports/chart/chart_point.h"
#include "platform/calendar.h"

namespace tee_chart {

// Hours of a time span code: 0 1 h, 1 2 h, 2 4 h, 3 12 h, 4 24 h; any other code 1 h.
int SpanHours(int timeSpan);

// The number a record field stands for: its 32-bit or 64-bit integer, double or float value;
// 0 for any other type.
double FieldNumber(const vorn::VariableData& value);

// The points a load makes of `records` (in any order) for `field`, times ascending: a record
// without "zq_monitortime" is skipped, one without the field adds nothing, each value is
// multiplied by `factor`. `running` is asked before every record that has a time; false ends the
// walk and the function answers false.
bool PointsOfRecords(const RecordRows& records, const std::string& field, double factor,
                     const std::function<bool()>& running, std::deque<ChartPoint>& out);

// Drops the points before `start` from the front of `points` (ascending times); how many went.
int PrunePoints(std::deque<ChartPoint>& points, std::int64_t start);

// Appends `fresh` (ascending) to `points`, leaving out points not after the last one kept, so a
// record that two loads both read is charted once.
void AppendPoints(std::deque<ChartPoint>& points, const std::deque<ChartPoint>& fresh);

// The value axis's bound after a draw: min and max of the values start at 0; the bound becomes
// max + 4 when max is above it or when it is more than 4 above max, else it stays.
double NextAxisMax(double axisMax, const std::deque<ChartPoint>& points);

// What a window's series shows since its last draw from the kept points: their count and the
// times of the first and last, and the time window its axis spans. Not drawn: nothing is known.
struct DrawnSeries {
    bool drawn = false;
    std::size_t count = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
};

// The time window an axis of `columns` pixel columns is set to for a load's window: the load's
// window moved on by one column's seconds (rounded up; none when no width is known), so that the
// records of the next column's time come inside the axis and the axis need not move for them.
struct AxisWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
AxisWindow AxisWindowFor(std::int64_t windowStart, std::int64_t windowEnd, int columns);

// The time axis moved on from [drawnStart, drawnEnd] (OLE dates) for the wanted window
// [wantedStart, wantedEnd] by whole columns of a plot `columns` wide: by the fewest that bring
// its end to the wanted end or past it (less than a column past), its span kept, so that the
// chart's picture scrolls by whole columns. False when the spans differ, the wanted end is not
// ahead of the drawn one, or the move would take the whole plot or more (the axis is then set
// to the wanted window itself).
bool AxisByColumns(double drawnStart, double drawnEnd, double wantedStart, double wantedEnd,
                   int columns, double* start, double* end);

// The time point of the last whole second up to `movedEnd`, the end (a local OLE date) of an axis
// moved on from `end`, the OLE date of the time point `endTime`. Where the clocks keep one offset
// from UTC from `endTime` to it, that is `endTime` moved on by the seconds between the two dates
// (read back as a wall time to be sure); elsewhere the local date's own time point (the first of
// an hour that repeats). False when there is none.
bool MovedAxisEnd(double end, std::int64_t endTime, double movedEnd, std::int64_t* out);

// How a window shows a load.
enum class LoadDraw {
    kRedraw,    // the series made anew from the kept points
    kUpdate,    // the pruned points dropped from the series' front, the new ones added
    kMoveAxis,  // the series holds the kept points already: only the time axis moves
    kKeep,      // nothing to draw: the series holds the kept points and the axis stays
};

struct LoadPlan {
    LoadDraw way = LoadDraw::kRedraw;
    std::size_t drop = 0;   // kUpdate: the series' first points to remove
    std::size_t fresh = 0;  // kUpdate: the first of the kept points to add
    bool moveAxis = true;   // the axis is set to `axis` (always for kRedraw and kMoveAxis)
    AxisWindow axis;        // AxisWindowFor the load's window
};

// The way for `points` (ascending; they change only by pruning from the front and appending
// after the last) over the load's time window. The drawn axis stays while it spans as long as
// the load's window and its end is ahead of the window's end by no more than two columns'
// seconds (twice the lead AxisWindowFor gives it: an axis moved by whole columns, AxisByColumns,
// ends up to a column past that lead), so that every kept point up to the window's end lies
// inside it; otherwise it moves to AxisWindowFor the load's window. Drawn from exactly
// these points (same count, first and last time): the axis moves (kMoveAxis) or nothing does
// (kKeep). Else, while the series' last point is still kept, it is updated: what was pruned goes
// from its front, what came after its last point is added. Otherwise (never drawn, or
// everything it shows pruned) a redraw.
LoadPlan PlanLoadDraw(const DrawnSeries& drawn, const std::deque<ChartPoint>& points,
                      std::int64_t windowStart, std::int64_t windowEnd, int columns);

// A gauge's scale for the bound: 100 up to 105, 1000 up to 1000, else the bound itself.
double GaugeScale(double axisMax);

// What a gauge's scale is divided by for its tick step, by the smaller side of its chart in
// pixels: 2 below 140, 5 below 245, else 10.
int GaugeTickDivisor(int side);

// `time` written by a date-time picker's pattern: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m,
// ss, s, tt, and literals in single quotes ('' is one quote); other characters stand as they are.
std::string FormatPickerTime(const SYSTEMTIME& time, const std::string& pattern);

}  // namespace tee_chart
