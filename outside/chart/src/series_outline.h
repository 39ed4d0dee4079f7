// The pixels of a line or area series as the renderer strokes them (and fills an area down to
// its base): the series' finite points in order, mapped to the plot.
//
// Where the pen and the mix allow it, a run of consecutive points in one pixel column is drawn
// from the run's first, lowest, highest and last point (in the order they come). A one-pixel
// solid polyline inside one column covers every pixel between its lowest and highest point,
// save perhaps the last point's, which the segment leaving the column covers as its first pixel;
// the segments entering and leaving the column are the same; an area's outline gains or loses
// only back-and-forth of no width on the column's line, which no pixel centre lies in. So the
// cut runs draw exactly the pixels of every point, at a cost of the plot's columns rather than
// the points. The run holding the outline's last point has no segment after it and is kept
// whole. Other pens are not cut: a dash pattern would move on by other lengths, and a wide pen's
// round joints at the dropped points may reach beyond the band of the run.
#pragma once

#include <cstddef>
#include <vector>

#include "chart/chart_renderer.h"
#include "platform/gdi.h"

namespace chart {

struct SeriesOutline {
    std::vector<POINT> points;
    bool cut = false;  // whether some run of one column lost points
};

// Whether an outline stroked on `dc` with its selected pen and mix (a polyline, or a polygon's
// edge and fill) may have its columns cut: a solid pen of one pixel or no pen, over R2_COPYPEN
// (drawing a pixel again changes nothing). Always false while an OutlineProbe turns cutting off.
bool CutsColumnsExactly(HDC dc);

// The finite points [from, to) of `s` in the pixels of `layout`, in order; with `cut`, every run
// of consecutive points in one column but the last is cut to its first, lowest, highest and
// last point.
SeriesOutline OutlineOf(const ChartSeries& s, const ChartLayout& layout, std::size_t from,
                        std::size_t to, bool cut);

// Of each run of `outline` in one column, its first and last point: an area filled through
// them covers the pixels of one filled through every point (the run adds back-and-forth of no
// width on the column's line between them, whatever the fill mode), for a fraction of the
// edges. Its outline is still stroked through every point of `outline`.
std::vector<POINT> ColumnEnds(const std::vector<POINT>& outline);

// Called by the renderer for each outline it draws.
void NoteOutline(const SeriesOutline& outline);

// For tests: while one lives, the drawings of this thread cut columns only when `cutting` is
// true, and it counts the outlines they drew cut and whole.
class OutlineProbe {
public:
    explicit OutlineProbe(bool cutting);
    ~OutlineProbe();
    OutlineProbe(const OutlineProbe&) = delete;
    OutlineProbe& operator=(const OutlineProbe&) = delete;

    int Cut() const { return cut_; }
    int Whole() const { return whole_; }

private:
    friend bool CutsColumnsExactly(HDC dc);
    friend void NoteOutline(const SeriesOutline& outline);
    bool cutting_;
    int cut_ = 0, whole_ = 0;
    OutlineProbe* outer_;
};

}  // namespace chart
