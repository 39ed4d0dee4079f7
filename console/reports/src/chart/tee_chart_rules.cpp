/*
 * Holds the free functions behind a report chart: they turn records into points, trim and extend
 * the kept points, size the axes, and decide how much of a drawn chart a new load must repaint.
 * They share no state, so the caller owns the point queue and passes it in. What ties them
 * together is that points stand in ascending time order. PointsOfRecords sorts what it adds, and
 * PrunePoints, AppendPoints and PlanLoadDraw rely on that order at both ends of the queue. The
 * gauge and time-format helpers stand apart from the points.
 */
#include "console/reports/chart/tee_chart_rules.h"

#include <algorithm>
#include <cmath>

#include "foundation/values/time_face.h"
#include "platform/ole_date.h"

namespace tee_chart {

// An index outside 0 to 4 falls back to one hour: 3 gives 12, while 7 or -1 gives 1.
int SpanHours(int timeSpan) {
    constexpr int kHours[] = {1, 2, 4, 12, 24};
    return timeSpan >= 0 && timeSpan < 5 ? kHours[timeSpan] : 1;
}

// Types other than the four numeric ones count as 0, so a record whose field holds text still
// makes a point, at value 0, rather than being skipped.
double FieldNumber(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            return static_cast<double>(value.GetInt64());
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return value.GetFloat();
        default:
            return 0.0;
    }
}

// Points are gathered in a local queue and reach `out` only after the whole pass, so a stop
// halfway leaves `out` as it was. False means stopped; records without a readable time or without
// the field are passed over and do not fail the call.
bool PointsOfRecords(const RecordRows& records, const std::string& field, double factor,
                     const std::function<bool()>& running, std::deque<ChartPoint>& out) {
    std::deque<ChartPoint> made;
    for (const RecordRow& record : records) {
        const auto stamp = record.find("zq_monitortime");
        if (stamp == record.end()) continue;
        if (running && !running()) return false;
        vorn::TimeFace time;
        if (!stamp->second.GetTimeFace(time)) continue;
        const auto value = record.find(field);
        if (value == record.end()) continue;
        made.push_back(ChartPoint{time.GetTime(), FieldNumber(value->second) * factor});
    }
    // Readers answer newest first; the chart keeps ascending times. Equal times keep their order.
    std::stable_sort(made.begin(), made.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.time < b.time; });
    // Added behind whatever `out` already holds, without merging: the order holds across the join
    // only if the earlier points are not later than these.
    for (const ChartPoint& point : made) out.push_back(point);
    return true;
}

// Stops at the first point that is not older than `start`, which is enough because times ascend. A
// point exactly at `start` stays.
int PrunePoints(std::deque<ChartPoint>& points, std::int64_t start) {
    int dropped = 0;
    while (!points.empty() && points.front().time < start) {
        points.pop_front();
        ++dropped;
    }
    return dropped;
}

void AppendPoints(std::deque<ChartPoint>& points, const std::deque<ChartPoint>& fresh) {
    const bool any = !points.empty();
    // Read once, before anything is added, so fresh points are compared with the old end and not
    // with each other. With a kept end of 100, fresh times 90, 100, 110, 110 add both points at
    // 110.
    const std::int64_t last = any ? points.back().time : 0;
    for (const ChartPoint& point : fresh)
        if (!any || point.time > last) points.push_back(point);
}

double NextAxisMax(double axisMax, const std::deque<ChartPoint>& points) {
    double low = 0.0;
    double high = 0.0;
    for (const ChartPoint& point : points) {
        if (point.value < low)
            low = point.value;
        else if (point.value > high)
            high = point.value;
    }
    // The maximum is kept while it lies between the highest value and 4 above it, so the axis does
    // not jump at each load. For a highest value of 50, a maximum of 52 stays, while 49 or 60
    // becomes 54. Without points, or with negative values alone, the highest counts as 0.
    if (high > axisMax || axisMax > high + 4) return high + 4;
    return axisMax;
}

AxisWindow AxisWindowFor(std::int64_t windowStart, std::int64_t windowEnd, int columns) {
    const std::int64_t span = windowEnd - windowStart;
    // One column's share of the window, rounded up: 3600 over 7 columns gives 515. Both ends move
    // by it, so the axis keeps the window's width. No columns or an empty window gives no lead.
    const std::int64_t lead = columns > 0 && span > 0 ? (span + columns - 1) / columns : 0;
    return AxisWindow{windowStart + lead, windowEnd + lead};
}

// Moves the drawn axis on by whole columns until it reaches the wanted end. Drawn 0 to 10 in 10
// columns and wanted 2.5 to 12.5, it takes 3 steps and gives 3 to 13. On false, `start` and `end`
// are left unwritten.
bool AxisByColumns(double drawnStart, double drawnEnd, double wantedStart, double wantedEnd,
                   int columns, double* start, double* end) {
    const double span = drawnEnd - drawnStart;
    // Written as negated comparisons so that a NaN in any date is refused too. The two spans must
    // agree to one part in 1e9, since a shift cannot change the scale.
    if (columns < 3 || !(span > 0) || !std::isfinite(span) ||
        !(std::fabs((wantedEnd - wantedStart) - span) <= span * 1e-9))
        return false;
    const double column = span / columns;
    // A hair under a whole number of columns is that number (the dates' rounding).
    const double steps = std::ceil((wantedEnd - drawnEnd) / column - 1e-6);
    // Less than one step means nothing to move, and at least two columns of the old picture must
    // remain: with 10 columns, 8 steps are the most.
    if (!(steps >= 1) || steps >= columns - 1) return false;
    *start = drawnStart + steps * column;
    *end = *start + span;
    return true;
}

bool MovedAxisEnd(double end, std::int64_t endTime, double movedEnd, std::int64_t* out) {
    // The second before the moved end, rounded to a whole one as the local conversion does.
    const double last = movedEnd - 0.5 / 86400;
    // OLE dates count days, hence the 86400 to get seconds.
    const double seconds = (last - end) * 86400;
    // The local conversion works the offset out anew (a few calendar searches); reading the
    // wall time back at the moved-on point takes one.
    if (std::isfinite(seconds) && std::fabs(seconds) < 1e9) {
        // The bound above keeps the rounding well inside the integer's range.
        const std::int64_t moved = endTime + std::llround(seconds);
        DATE back = 0;
        // Accepted only if the moved time reads back as the same wall time; a clock change between
        // the two ends breaks that and leads to the full conversion below. For whole-second dates
        // 60 seconds apart, `seconds` is about 59.5 and may round to 59 or 60, each half a second
        // off, so the limit sits just above 0.5.
        if (tarvex::OleDateFromTime(moved, &back) && std::fabs(back - last) * 86400 < 0.501) {
            *out = moved;
            return true;
        }
    }
    __time64_t local = 0;
    if (!tarvex::TimeFromOleDate(last, &local)) return false;
    *out = local;
    return true;
}

// Picks the cheapest way to bring a drawn chart up to date: keep it, move its axis, update the
// series' ends, or redraw. A chart not drawn yet gets the default plan with the axis filled in.
LoadPlan PlanLoadDraw(const DrawnSeries& drawn, const std::deque<ChartPoint>& points,
                      std::int64_t windowStart, std::int64_t windowEnd, int columns) {
    LoadPlan plan;
    plan.axis = AxisWindowFor(windowStart, windowEnd, columns);
    if (!drawn.drawn) return plan;
    const std::int64_t span = windowEnd - windowStart;
    const std::int64_t ahead = drawn.windowEnd - windowEnd;
    // The drawn axis may stay while its width is unchanged and its end lies from zero to two leads
    // past the window's end. With a window of 3600 and 6 columns the lead is 600, so up to 1200
    // ahead is accepted.
    plan.moveAxis = span <= 0 || drawn.windowEnd - drawn.windowStart != span || ahead < 0 ||
                    ahead > 2 * (plan.axis.end - windowEnd);
    // Compares the count and the first and last times, not the values between them.
    const bool same = drawn.count == points.size() &&
                      (points.empty() ||
                       (points.front().time == drawn.first && points.back().time == drawn.last));
    if (!same) {
        plan.way = LoadDraw::kRedraw;
        if (drawn.count == 0 || points.empty()) {
            plan.moveAxis = true;
            return plan;
        }
        // The series' last point among the kept ones: those up to it are the series' tail.
        const auto last = std::lower_bound(
            points.begin(), points.end(), drawn.last,
            [](const ChartPoint& point, std::int64_t time) { return point.time < time; });
        if (last == points.end() || last->time != drawn.last) {
            plan.moveAxis = true;
            return plan;
        }
        const auto overlap = static_cast<std::size_t>(last - points.begin()) + 1;
        // More kept points up to the drawn end than were drawn means points were added at the
        // front, which dropping and appending cannot produce.
        if (overlap > drawn.count) {
            plan.moveAxis = true;
            return plan;
        }
        plan.way = LoadDraw::kUpdate;
        // With 10 points drawn and their last one now at index 7, the overlap is 8: 2 are dropped
        // from the front, and new ones start at index 8.
        plan.drop = drawn.count - overlap;
        plan.fresh = overlap;
        return plan;
    }
    plan.way = plan.moveAxis ? LoadDraw::kMoveAxis : LoadDraw::kKeep;
    return plan;
}

double GaugeScale(double axisMax) {
    // Values slightly over 100 still use the 100 scale: 105 gives 100, 106 gives 1000, and 1500 is
    // its own scale.
    if (axisMax <= 105) return 100;
    if (axisMax <= 1000) return 1000;
    return axisMax;
}

int GaugeTickDivisor(int side) {
    if (side < 140) return 2;
    if (side < 245) return 5;
    return 10;
}

// Reads the pattern in runs of one repeated letter. A single letter prints the number unpadded and
// two or more pad it to two digits: minute 7 is "7" for m and "07" for mm. Characters without a
// meaning are copied as they stand.
std::string FormatPickerTime(const SYSTEMTIME& time, const std::string& pattern) {
    std::string out;
    const auto number = [&out](int value, int width) {
        std::string digits = std::to_string(value);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        out += digits;
    };
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            // A quoted literal, in which '' stands for one quote.
            for (++i; i < pattern.size(); ++i) {
                // A quote that is not closed takes the rest of the pattern as literal text.
                if (pattern[i] != '\'') {
                    out += pattern[i];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                    out += '\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int width = run >= 2 ? 2 : 1;
        switch (c) {
            case 'y':
                // One to three letters give the two-digit year, padded, so a year ending in 07
                // prints "07".
                if (run >= 4)
                    number(time.wYear, 4);
                else
                    number(time.wYear % 100, 2);
                break;
            case 'M':
                number(time.wMonth, width);
                break;
            case 'd':
                number(time.wDay, width);
                break;
            case 'H':
                number(time.wHour, width);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 15 shows as 3.
                number(time.wHour % 12 == 0 ? 12 : time.wHour % 12, width);
                break;
            case 'm':
                number(time.wMinute, width);
                break;
            case 's':
                number(time.wSecond, width);
                break;
            case 't':
                out += time.wHour < 12 ? "AM" : "PM";
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace tee_chart
