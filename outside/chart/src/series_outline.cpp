/*
 * Turns a chart series into the pixel points of its polyline, thinning runs that share a pixel
 * column when the pen allows it. The answer of CutsColumnsExactly fits the cut argument of
 * OutlineOf, whose result NoteOutline tallies by its cut field; ColumnEnds reduces an outline
 * further, to what a fill needs. The shared state is a per-thread pointer to the innermost
 * OutlineProbe, which can forbid cutting and holds the tallies.
 */
#include "series_outline.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

thread_local OutlineProbe* probe = nullptr;

bool Finite(const ChartPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Probes form a stack through outer_: the newest answers for the thread, and its destructor puts
// the previous one back, so they must end in reverse order, on the thread that made them.
OutlineProbe::OutlineProbe(bool cutting) : cutting_(cutting), outer_(probe) { probe = this; }

OutlineProbe::~OutlineProbe() { probe = outer_; }

bool CutsColumnsExactly(HDC dc) {
    if (probe != nullptr && !probe->cutting_) return false;
    if (GetROP2(dc) != R2_COPYPEN) return false;
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    LOGPEN look{};
    // GetObject must fill exactly one LOGPEN; a pen described by a structure of another size is
    // refused, and its outline is then drawn whole.
    if (pen == nullptr || GetObject(pen, sizeof look, &look) != static_cast<int>(sizeof look))
        return false;
    const UINT style = look.lopnStyle & PS_STYLE_MASK;
    return style == PS_NULL || (style == PS_SOLID && look.lopnWidth.x <= 1);
}

void NoteOutline(const SeriesOutline& outline) {
    if (probe == nullptr) return;
    ++(outline.cut ? probe->cut_ : probe->whole_);
}

std::vector<POINT> ColumnEnds(const std::vector<POINT>& outline) {
    std::vector<POINT> ends;
    ends.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size();) {
        std::size_t j = i + 1;
        while (j < outline.size() && outline[j].x == outline[i].x) ++j;
        ends.push_back(outline[i]);
        if (j - 1 > i) ends.push_back(outline[j - 1]);
        i = j;
    }
    return ends;
}

SeriesOutline OutlineOf(const ChartSeries& s, const ChartLayout& layout, std::size_t from,
                        std::size_t to, bool cut) {
    SeriesOutline out;
    const PointList<ChartPoint>& points = s.points;
    to = std::min(to, points.size());
    if (from >= to) return out;
    const auto at = [&](std::size_t k, int x) { return POINT{x, YToScreen(layout, points[k].y)}; };
    if (!cut) {
        out.points.reserve(to - from);
        for (std::size_t k = from; k < to; ++k)
            if (Finite(points[k])) out.points.push_back(at(k, XToScreen(layout, points[k].x)));
        return out;
    }
    const std::size_t columns =
        static_cast<std::size_t>(std::max<LONG>(1, layout.plot.right - layout.plot.left));
    // Four points a column suffice when x moves one way. This is just a starting capacity: a
    // series that returns to a column, or ends in a long run, makes the vector grow.
    out.points.reserve(std::min(to - from, 4 * columns + 8));
    std::size_t i = from;
    while (i < to && !Finite(points[i])) ++i;
    int x = i < to ? XToScreen(layout, points[i].x) : 0;
    while (i < to) {
        // The run of finite points from i in column x: its first, extremes (the first point
        // reaching each, by place in the run) and last.
        const int firstY = YToScreen(layout, points[i].y);
        int lowY = firstY, highY = firstY, lastY = firstY;
        std::size_t lowAt = 0, highAt = 0, count = 1;
        std::size_t next = i + 1;
        int nextX = x;
        for (;; ++next) {
            while (next < to && !Finite(points[next])) ++next;
            if (next == to) break;
            nextX = XToScreen(layout, points[next].x);
            if (nextX != x) break;
            const int y = YToScreen(layout, points[next].y);
            if (y < lowY) {
                lowY = y;
                lowAt = count;
            }
            if (y > highY) {
                highY = y;
                highAt = count;
            }
            lastY = y;
            ++count;
        }
        if (next == to) {
            // Nothing follows the last run to draw its last pixel: every point of it.
            for (std::size_t k = i; k < to; ++k)
                if (Finite(points[k])) out.points.push_back(at(k, x));
            break;
        }
        const bool lowFirst = lowAt < highAt;
        // The places never decrease, so comparing neighbours is enough to drop repeats. Rows 5, 9,
        // 7, 2, 6 give places 0, 1, 3, 4: four of five points stay and the outline counts as cut.
        // Equal rows give 0, 0, 0, count - 1.
        const std::size_t places[4] = {0, lowFirst ? lowAt : highAt, lowFirst ? highAt : lowAt,
                                       count - 1};
        const int rows[4] = {firstY, lowFirst ? lowY : highY, lowFirst ? highY : lowY, lastY};
        std::size_t kept = 0;
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && places[k] == places[k - 1]) continue;
            out.points.push_back(POINT{x, rows[k]});
            ++kept;
        }
        out.cut = out.cut || kept < count;
        i = next;
        x = nextX;
    }
    return out;
}

}  // namespace chart
