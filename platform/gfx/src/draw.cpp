// Pixels, lines, shapes, rectangle fills and region painting.
#include <algorithm>
#include <cmath>

#include "gdi_internal.h"

using namespace tarvex::gfx;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The DC's pen resolved for one drawing call. The defaults describe a pen that draws nothing, so
// PenOf can return early with them; `colour` is already a surface pixel value, not a COLORREF.
struct Pen {
    bool null = true;
    UINT style = PS_SOLID;
    int width = 1;
    std::uint32_t colour = 0;
};

// A DC with no pen selected and one holding a PS_NULL pen both give a null Pen. Widths of zero or
// less become 1, so callers can subtract the width from a rectangle without checking it. A DC pen
// takes its colour from the DC at the time of drawing.
Pen PenOf(DCObject* dc) {
    Pen p;
    PenObject* po = dc->s.pen;
    if (!po || po->style == PS_NULL) return p;
    p.null = false;
    p.style = po->style;
    p.width = std::max(1, po->width);
    p.colour = PixelOf(po->dcPen ? dc->s.dcPenColour : po->colour);
    return p;
}

// Dash patterns of cosmetic pens, in pixels, starting with a dash.
const std::vector<int>& DashPattern(UINT style) {
    // The tables are built once and returned by reference. Even entries are drawn and odd ones are
    // gaps, so PS_DASH repeats every 18 + 6 = 24 pixels. The empty `solid` adds up to a period of
    // 0, which ThinLine reads as "no dashes"; it also serves PS_INSIDEFRAME and unknown styles.
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3}, alternate{1, 1}, solid{};
    switch (style) {
        case PS_DASH:
            return dash;
        case PS_DOT:
            return dot;
        case PS_DASHDOT:
            return dashDot;
        case PS_DASHDOTDOT:
            return dashDotDot;
        case PS_ALTERNATE:
            return alternate;
        default:
            return solid;
    }
}

// `box` is the clip's box when the clip is that one rectangle (then no region lookup is needed),
// else null.
void PlotPixel(DCObject* dc, const Surface& sf, int x, int y, std::uint32_t colour, int rop,
               const RECT* box = nullptr) {
    // The surface bounds come first because Row(y)[x] below is a direct memory access. Right and
    // bottom limits are exclusive in both tests.
    if (x < 0 || y < 0 || x >= sf.width || y >= sf.height) return;
    if (box != nullptr ? x < box->left || x >= box->right || y < box->top || y >= box->bottom
                       : !dc->Clip().Contains(x, y))
        return;
    // The raster operation needs the old pixel as well as the new colour, so the destination is
    // read and written in place.
    std::uint32_t& d = sf.Row(y)[x];
    d = Rop2(rop, colour, d);
}

// A one-pixel line in surface coordinates, end point excluded; `dashPos` carries the style
// position from segment to segment of a polyline.
void ThinLine(DCObject* dc, const Pen& pen, int x0, int y0, int x1, int y1, int* dashPos) {
    Surface sf = SurfaceOf(dc->Target());
    if (!sf.base) return;
    const std::vector<int>& dashes = DashPattern(pen.style);
    int period = 0;
    for (int d : dashes) period += d;
    std::uint32_t bk = PixelOf(dc->s.bkColour);
    bool opaque = dc->s.bkMode == OPAQUE;
    // Widened before the subtraction, since the difference of two ints of opposite sign may not
    // fit in an int.
    long long dx = std::llabs(static_cast<long long>(x1) - x0),
              dy = std::llabs(static_cast<long long>(y1) - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Steps 0 to steps - 1 are drawn, which leaves out the end point. A segment whose two ends
    // coincide has no steps and draws nothing.
    long long steps = std::max(dx, dy);
    // Pixel i lies at i steps along the major axis and round(i x minor / major) along the
    // other; only the steps whose major coordinate falls inside the clip box are visited.
    RECT cb = dc->Clip().Box();
    // With a complex clip, `box` stays null and PlotPixel asks the region about each pixel; the
    // bounding box still limits which steps are walked.
    const RECT* box = dc->Clip().Complexity() == SIMPLEREGION ? &cb : nullptr;
    bool xMajor = dx >= dy;
    long long m0 = xMajor ? x0 : y0;
    int ms = xMajor ? sx : sy;
    long long lo = xMajor ? cb.left : cb.top, hi = xMajor ? cb.right : cb.bottom;  // [lo, hi)
    long long iStart = 0, iEnd = steps;
    // Turns the clip range into step numbers. Going left from x = 5 with a clip of [0, 4), iStart
    // is 5 - 3 = 2, the step that lands on x = 3, and iEnd is at most 5 - 0 + 1 = 6, so the last
    // step visited is 5, on x = 0.
    if (ms > 0) {
        iStart = std::max(iStart, lo - m0);
        iEnd = std::min(iEnd, hi - m0);
    } else {
        iStart = std::max(iStart, m0 - (hi - 1));
        iEnd = std::min(iEnd, m0 - lo + 1);
    }
    long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // The minor offset (2 i minor + major) / (2 major), stepped from pixel to pixel: the
    // remainder grows by 2 minor (at most 2 major) and carries into the offset.
    const long long twoMajor = 2 * major, twoMinor = 2 * minor;
    long long off = 0, rest = 0;
    // Starting at a clipped step must give the same pixels as walking from step 0, so the offset
    // is computed for iStart directly. With major 10, minor 4 and iStart 3, n is 34, giving an
    // offset of 1 and a remainder of 14. The test on `major` avoids dividing by zero.
    if (major > 0 && iStart < iEnd) {
        const long long n = 2 * iStart * minor + major;
        off = n / twoMajor;
        rest = n % twoMajor;
    }
    // A solid pen copied within one clip rectangle (chart outlines of thousands of segments)
    // writes its pixels directly.
    const bool plain = period == 0 && dc->s.rop2 == R2_COPYPEN && box != nullptr;
    // Direct writes bypass PlotPixel, so these limits combine the clip box with the surface size
    // to keep them in bounds.
    const long long left = std::max<long long>(0, plain ? box->left : 0),
                    top = std::max<long long>(0, plain ? box->top : 0),
                    right = std::min<long long>(sf.width, plain ? box->right : sf.width),
                    bottom = std::min<long long>(sf.height, plain ? box->bottom : sf.height);
    if (plain && major < (1LL << 30)) {
        // The steps that keep one minor offset make a run: a row of pixels (a line mostly along
        // x) written as one span, or a column (mostly along y, a chart's upright strokes) row
        // by row. Offset k holds from the first step with 2 i minor + major >= 2 k major to
        // the first with i >= major (2 k + 1) / (2 minor). (Below 2^30 nothing overflows.)
        for (long long i = iStart; i < iEnd;) {
            const long long k = (2 * i * minor + major) / twoMajor;
            // Rounds the division up to find the first step of the next offset. With major 10 and
            // minor 4, offset 0 ends at (10 + 7) / 8 = 2, so steps 0 and 1 form the run. The
            // result is larger than i, so the loop advances each time. A minor of 0 would divide
            // by zero, but then the whole line is a single run.
            const long long end =
                minor == 0 ? iEnd : std::min(iEnd, (major * (2 * k + 1) + twoMinor - 1) / twoMinor);
            const long long across = (xMajor ? y0 : x0) + (xMajor ? sy : sx) * k;
            // Both ends are inclusive here and come out reversed when the line runs towards
            // smaller coordinates. After the swap, `to + 1` makes the range half-open for
            // clipping.
            long long from = m0 + ms * i, to = m0 + ms * (end - 1);
            if (from > to) std::swap(from, to);
            if (xMajor && across >= top && across < bottom) {
                from = std::max(from, left);
                to = std::min(to + 1, right);
                if (from < to)
                    FillPixels(sf.Row(static_cast<int>(across)) + from, static_cast<int>(to - from),
                               pen.colour);
            } else if (!xMajor && across >= left && across < right) {
                from = std::max(from, top);
                to = std::min(to + 1, bottom);
                for (long long y = from; y < to; ++y)
                    sf.Row(static_cast<int>(y))[across] = pen.colour;
            }
            i = end;
        }
        // The dash position needs no update on this path, because only pens without a pattern get
        // here.
        return;
    }
    for (long long i = iStart; i < iEnd; ++i) {
        // The position uses the offset as it stands for step i; only afterwards is the offset
        // moved on for step i + 1.
        const long long px = xMajor ? x0 + sx * i : x0 + sx * off;
        const long long py = xMajor ? y0 + sy * off : y0 + sy * i;
        if (major > 0) {
            rest += twoMinor;
            if (rest >= twoMajor) {
                rest -= twoMajor;
                ++off;
            }
        }
        // Reached by plain pens only when the line is too long for the run arithmetic above.
        if (plain) {
            if (px >= left && px < right && py >= top && py < bottom)
                sf.Row(static_cast<int>(py))[px] = pen.colour;
            continue;
        }
        int x = static_cast<int>(px);
        int y = static_cast<int>(py);
        bool on = true;
        if (period > 0) {
            // Since i counts from the true start of the segment, clipping does not shift the
            // pattern. For PS_DASHDOT (9, 6, 3, 6), position 16 less 9 and 6 leaves 1 within entry
            // 2, an even one, so the pixel is drawn.
            long long p = (*dashPos + i) % period;
            size_t idx = 0;
            while (p >= dashes[idx]) p -= dashes[idx++];
            on = (idx % 2) == 0;
        }
        if (on)
            PlotPixel(dc, sf, x, y, pen.colour, dc->s.rop2, box);
        else if (opaque)
            PlotPixel(dc, sf, x, y, bk, dc->s.rop2, box);
    }
    // Advances by the full length, not by the steps visited, so segments outside the clip still
    // count. With a period of 24, position 20 plus 10 steps leaves 6.
    if (period > 0) *dashPos = static_cast<int>((*dashPos + steps) % period);
}

// A half-open range of surface rows: `lo` is included, `hi` is not.
struct Rows {
    int lo, hi;
};

// The rows a DC can draw on: shapes are rasterised on these only.
Rows RowsOf(DCObject* dc) {
    RECT b = dc->Clip().Box();
    return {static_cast<int>(b.top), static_cast<int>(b.bottom)};
}

// Adds a disc to the region. The centre is in coordinates where pixel 10 has its middle at 10.5:
// with a radius of 1.5 the box runs from 9 to 12, covering pixels 9, 10 and 11. An even diameter
// puts its extra pixel to the right and below.
void Disc(Region* into, double cx, double cy, double r, Rows rows) {
    int l = static_cast<int>(std::floor(cx - r + 0.5)),
        t = static_cast<int>(std::floor(cy - r + 0.5));
    int d = static_cast<int>(std::lround(2 * r));
    if (d <= 0) return;
    *into = Region::Combine(*into, EllipseRegion(l, t, l + d, t + d, rows.lo, rows.hi), RGN_OR);
}

// The area a wide pen covers along a segment: a band of the pen's width with round ends.
void WideSegment(Region* into, int width, int x0, int y0, int x1, int y1, Rows rows) {
    // Moves both ends from pixel corners to pixel centres, so the band lies evenly about the
    // pixels of a thin line.
    double cx0 = x0 + 0.5, cy0 = y0 + 0.5, cx1 = x1 + 0.5, cy1 = y1 + 0.5;
    double r = width / 2.0;
    double vx = cx1 - cx0, vy = cy1 - cy0;
    double len = std::hypot(vx, vy);
    // A segment of no length has no direction to build a band from, and dividing by `len` would
    // fail; the discs alone then make the dot.
    if (len > 0) {
        // The segment's normal, scaled to half the pen width. A horizontal line at y = 0 with
        // width 4 gives (0, 2), so the band reaches from y = -1.5 to 2.5.
        double nx = -vy / len * r, ny = vx / len * r;
        std::vector<std::pair<double, double>> pts{
            {cx0 + nx, cy0 + ny}, {cx1 + nx, cy1 + ny}, {cx1 - nx, cy1 - ny}, {cx0 - nx, cy0 - ny}};
        *into = Region::Combine(*into, PolygonRegion(pts, {4}, WINDING, rows.lo, rows.hi), RGN_OR);
    }
    Disc(into, cx0, cy0, r, rows);
    Disc(into, cx1, cy1, r, rows);
}

// Wraps the colour in a temporary solid brush on the stack, so strokes and borders share the brush
// fill path. The brush holds a COLORREF, hence the conversion back from a pixel value.
void FillSurfaceRegion(DCObject* dc, const Region& rgn, std::uint32_t pixel, int rop) {
    BrushObject b;
    b.style = BS_SOLID;
    b.colour = ColourOf(pixel);
    FillRegionWithBrush(dc, rgn, &b, rop);
}

// Draws a polyline in logical coordinates with the DC's pen.
void StrokePath(DCObject* dc, const std::vector<POINT>& pts, bool closed) {
    Pen pen = PenOf(dc);
    if (pen.null || pts.empty()) return;
    std::vector<POINT> d;
    // Only the points are mapped to surface coordinates; the pen width is used as a number of
    // pixels. Callers must therefore pass logical points, not ones already mapped.
    for (const POINT& p : pts) d.push_back({dc->DX(p.x), dc->DY(p.y)});
    // Repeating the first point adds the closing segment. It also draws the last joint, since each
    // thin segment omits its own end point and leaves it to the next one.
    if (closed && d.size() > 1) d.push_back(d.front());
    if (pen.width <= 1) {
        // One position shared by all segments lets dashes run on round the corners. It starts at
        // zero for each call.
        int dash = 0;
        for (size_t i = 0; i + 1 < d.size(); ++i)
            ThinLine(dc, pen, d[i].x, d[i].y, d[i + 1].x, d[i + 1].y, &dash);
        return;
    }
    // The segments are merged into one region before painting. Filled one by one, the overlapping
    // round joints would be combined with the surface twice, and an XOR operation would cancel
    // itself there.
    Region area;
    Rows rows = RowsOf(dc);
    for (size_t i = 0; i + 1 < d.size(); ++i)
        WideSegment(&area, pen.width, d[i].x, d[i].y, d[i + 1].x, d[i + 1].y, rows);
    // A lone point has no segments, so a wide pen leaves a dot for it, while a thin pen draws
    // nothing.
    if (d.size() == 1) Disc(&area, d[0].x + 0.5, d[0].y + 0.5, pen.width / 2.0, rows);
    FillSurfaceRegion(dc, area, pen.colour, dc->s.rop2);
}

// Fills `interior` with the brush and `border` with the pen colour (surface coordinates).
void PaintShape(DCObject* dc, const Region& interior, const Region& border) {
    FillRegionWithBrush(dc, interior, dc->s.brush, dc->s.rop2);
    Pen pen = PenOf(dc);
    if (!pen.null) FillSurfaceRegion(dc, border, pen.colour, dc->s.rop2);
}

// Maps a logical rectangle to the surface, then sorts its edges. The sorting has to follow the
// mapping, because an axis that runs the other way swaps the edges.
RECT Normalised(DCObject* dc, int l, int t, int r, int b) {
    RECT rc{dc->DX(l), dc->DY(t), dc->DX(r), dc->DY(b)};
    if (rc.left > rc.right) std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
    return rc;
}

// Accepts either a real brush handle or a colour index plus one: 6 stands for index 5,
// COLOR_WINDOW. The offset keeps index 0 distinct from a null handle. Callers must check the
// result for null.
BrushObject* BrushFromHandle(HBRUSH h) {
    // Small values name a system colour (index + 1), as window classes use them.
    auto v = reinterpret_cast<std::uintptr_t>(h);
    if (v > 0 && v <= 31) h = GetSysColorBrush(static_cast<int>(v - 1));
    return LookupAs<BrushObject>(h, Kind::Brush);
}

// Approximates an arc by points on the ellipse within the box, both ends included. The start and
// end arguments supply only directions from the centre, so they need not lie on the curve. The y
// differences are negated because y grows downwards while angles grow counter-clockwise.
std::vector<POINT> ArcPoints(double l, double t, double r, double b, int xs, int ys, int xe,
                             int ye) {
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
    double a0 = std::atan2(-(ys - cy), xs - cx), a1 = std::atan2(-(ye - cy), xe - cx);
    // Equal directions also get the full turn added, so coinciding start and end points give a
    // complete ellipse.
    if (a1 <= a0) a1 += 2 * kPi;  // counter-clockwise from start to end
    // About one segment for every two units of arc length: a full circle of radius 100 takes 628 /
    // 2 = 314. The limits keep tiny arcs round and bound the work for huge ones.
    int n = static_cast<int>(std::clamp((a1 - a0) * std::max(a, bb) / 2, 8.0, 4096.0));
    std::vector<POINT> pts;
    for (int i = 0; i <= n; ++i) {
        double ang = a0 + (a1 - a0) * i / n;
        pts.push_back({static_cast<LONG>(std::lround(cx + a * std::cos(ang))),
                       static_cast<LONG>(std::lround(cy - bb * std::sin(ang)))});
    }
    return pts;
}

}  // namespace

// Writes the pixel directly, without the DC's raster operation. A point outside the surface or the
// clip changes nothing and returns CLR_INVALID.
COLORREF SetPixel(HDC h, int x, int y, COLORREF colour) {
    DCObject* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    Surface sf = SurfaceOf(dc->Target());
    int dx = dc->DX(x), dy = dc->DY(y);
    if (!sf.base || dx < 0 || dy < 0 || dx >= sf.width || dy >= sf.height ||
        !dc->Clip().Contains(dx, dy))
        return CLR_INVALID;
    sf.Row(dy)[dx] = PixelOf(colour);
    // Clearing the top byte means a successful result cannot equal CLR_INVALID, which SetPixelV
    // relies on to tell the two apart.
    return colour & 0xFFFFFF;
}

BOOL SetPixelV(HDC h, int x, int y, COLORREF colour) {
    return SetPixel(h, x, y, colour) != CLR_INVALID;
}

// The clip limits reading too: a pixel that exists on the surface but lies outside the clip gives
// CLR_INVALID.
COLORREF GetPixel(HDC h, int x, int y) {
    DCObject* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    Surface sf = SurfaceOf(dc->Target());
    int dx = dc->DX(x), dy = dc->DY(y);
    if (!sf.base || dx < 0 || dy < 0 || dx >= sf.width || dy >= sf.height ||
        !dc->Clip().Contains(dx, dy))
        return CLR_INVALID;
    return ColourOf(sf.Row(dy)[dx]);
}

BOOL MoveToEx(HDC h, int x, int y, LPPOINT old) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    // The old position must be copied out before the next line replaces it. It is kept in logical
    // coordinates and mapped only when something is drawn.
    if (old) *old = dc->s.pos;
    dc->s.pos = {x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC h, LPPOINT out) {
    DCObject* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = dc->s.pos;
    return TRUE;
}

// The position moves even when the pen draws nothing. A thin line leaves out its end point, which
// a following LineTo draws as its start. Each call begins the dash pattern afresh.
BOOL LineTo(HDC h, int x, int y) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    StrokePath(dc, {dc->s.pos, POINT{x, y}}, false);
    dc->s.pos = {x, y};
    return TRUE;
}

// Neither uses nor moves the current position, unlike PolylineTo.
BOOL Polyline(HDC h, const POINT* pts, int count) {
    DCObject* dc = LookupDC(h);
    if (!dc || !pts || count < 2) return FALSE;
    StrokePath(dc, std::vector<POINT>(pts, pts + count), false);
    return TRUE;
}

BOOL PolylineTo(HDC h, const POINT* pts, DWORD count) {
    DCObject* dc = LookupDC(h);
    if (!dc || !pts) return FALSE;
    // The current position becomes the first point of the path, so a single given point is enough
    // for a segment.
    std::vector<POINT> v{dc->s.pos};
    v.insert(v.end(), pts, pts + count);
    StrokePath(dc, v, false);
    // With a count of 0 there is no last point to read, and the position stays where it was.
    if (count) dc->s.pos = pts[count - 1];
    return TRUE;
}

// Fills all the polygons as one shape, so the fill mode decides how overlaps and holes between
// them come out, and then strokes each outline separately. The points of all polygons lie one
// after another in `pts`.
BOOL PolyPolygon(HDC h, const POINT* pts, const INT* counts, int polygons) {
    DCObject* dc = LookupDC(h);
    if (!dc || !pts || !counts || polygons <= 0) return FALSE;
    std::vector<std::pair<double, double>> d;
    std::vector<int> cs;
    size_t total = 0;
    for (int i = 0; i < polygons; ++i) {
        // Every count is checked before any drawing, so a bad one leaves the surface untouched.
        if (counts[i] < 2) return FALSE;
        cs.push_back(counts[i]);
        total += counts[i];
    }
    for (size_t i = 0; i < total; ++i)
        d.push_back({double(dc->DX(pts[i].x)), double(dc->DY(pts[i].y))});
    const Region& clip = dc->Clip();
    const BrushPainter bp = MakeBrushPainter(dc, dc->s.brush);
    const Surface sf = SurfaceOf(dc->Target());
    if (sf.base && bp.Solid() && dc->s.rop2 == R2_COPYPEN && clip.Complexity() == SIMPLEREGION) {
        // A solid fill within one clip rectangle goes straight from the rows to the surface.
        const RECT box = clip.Box();
        PolygonRowSpans(d, cs, dc->s.polyFillMode, box.top, box.bottom,
                        [&](int y, const std::vector<Span>& spans) {
                            std::uint32_t* row = sf.Row(y);
                            for (const Span& s : spans) {
                                // The spans are limited to the requested rows but not to the
                                // clip's columns, so each one is cut to the box here.
                                const int x0 = std::max<int>(s.x0, box.left),
                                          x1 = std::min<int>(s.x1, box.right);
                                if (x0 < x1) FillPixels(row + x0, x1 - x0, bp.solid);
                            }
                        });
    } else if (!bp.IsNull()) {
        Rows rows = RowsOf(dc);
        FillRegionWithBrush(dc, PolygonRegion(d, cs, dc->s.polyFillMode, rows.lo, rows.hi),
                            dc->s.brush, dc->s.rop2);
    }
    size_t at = 0;
    for (int c : cs) {
        // Passes the original logical points, because StrokePath does its own mapping; the mapped
        // ones in `d` would be transformed twice.
        StrokePath(dc, std::vector<POINT>(pts + at, pts + at + c), true);
        at += c;
    }
    return TRUE;
}

// A count below 2 is refused by the check in PolyPolygon.
BOOL Polygon(HDC h, const POINT* pts, int count) {
    INT c = count;
    return PolyPolygon(h, pts, &c, 1);
}

BOOL Rectangle(HDC h, int l, int t, int r, int b) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    RECT rc = Normalised(dc, l, t, r, b);
    Pen pen = PenOf(dc);
    if (pen.null) {
        // Without a pen the filled area is one pixel smaller on the right and at the bottom.
        FillRegionWithBrush(dc, Region(RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1}),
                            dc->s.brush, dc->s.rop2);
        return TRUE;
    }
    // A patterned pen needs a path for its dashes to run along, so the border is stroked rather
    // than filled. The brush area leaves a one-pixel margin for it, and the path runs through r -
    // 1 and b - 1 because the right and bottom edges are exclusive.
    if (pen.width == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
        FillRegionWithBrush(dc, Region(RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}),
                            dc->s.brush, dc->s.rop2);
        StrokePath(dc, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}}, true);
        return TRUE;
    }
    int w = pen.width;
    RECT outer = rc;
    // A wide pen is centred on the edge pixels, except with PS_INSIDEFRAME, which stays within the
    // rectangle. For edges 10 to 20 and width 3, outer is 9 to 21 and inner 12 to 18, so the left
    // side covers pixels 9 to 11 around pixel 10.
    if (pen.style != PS_INSIDEFRAME && w > 1) InflateRect(&outer, (w - 1) / 2, (w - 1) / 2);
    if (pen.style != PS_INSIDEFRAME && w > 1) {
        // Half of an even width cannot be split equally, so the extra pixel goes right and down.
        // With width 4, edges 10 to 20 give an outer of 9 to 22 and an inner of 13 to 18, which
        // makes each side exactly 4 wide.
        outer.right += (w % 2 == 0) ? 1 : 0;
        outer.bottom += (w % 2 == 0) ? 1 : 0;
    }
    RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    Region border = Region::Combine(Region(outer), Region(inner), RGN_DIFF);
    PaintShape(dc, Region(inner), border);
    return TRUE;
}

BOOL Ellipse(HDC h, int l, int t, int r, int b) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    RECT rc = Normalised(dc, l, t, r, b);
    Rows rows = RowsOf(dc);
    Pen pen = PenOf(dc);
    if (pen.null) {
        FillRegionWithBrush(
            dc, EllipseRegion(rc.left, rc.top, rc.right - 1, rc.bottom - 1, rows.lo, rows.hi),
            dc->s.brush, dc->s.rop2);
        return TRUE;
    }
    // The border lies wholly inside the rectangle for every pen style, whereas Rectangle centres a
    // wide pen on the edge. Dash patterns play no part here.
    int w = pen.width;
    Region outer = EllipseRegion(rc.left, rc.top, rc.right, rc.bottom, rows.lo, rows.hi);
    Region inner =
        EllipseRegion(rc.left + w, rc.top + w, rc.right - w, rc.bottom - w, rows.lo, rows.hi);
    PaintShape(dc, inner, Region::Combine(outer, inner, RGN_DIFF));
    return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int ew, int eh) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    RECT rc = Normalised(dc, l, t, r, b);
    Rows rows = RowsOf(dc);
    Pen pen = PenOf(dc);
    if (pen.null) {
        FillRegionWithBrush(
            dc,
            RoundRectRegion(rc.left, rc.top, rc.right - 1, rc.bottom - 1, ew, eh, rows.lo, rows.hi),
            dc->s.brush, dc->s.rop2);
        return TRUE;
    }
    int w = pen.width;
    Region outer = RoundRectRegion(rc.left, rc.top, rc.right, rc.bottom, ew, eh, rows.lo, rows.hi);
    // The corner ellipse loses the pen width on both sides, which keeps the border even round the
    // corner: 20 with a pen of 3 becomes 14. Once the pen uses up the corner, the size stops at 0.
    Region inner =
        RoundRectRegion(rc.left + w, rc.top + w, rc.right - w, rc.bottom - w,
                        std::max(0, ew - 2 * w), std::max(0, eh - 2 * w), rows.lo, rows.hi);
    PaintShape(dc, inner, Region::Combine(outer, inner, RGN_DIFF));
    return TRUE;
}

BOOL Arc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    // The box excludes its right and bottom edges, so the curve is laid through the last pixels
    // inside. The path stays open and nothing is filled.
    StrokePath(dc, ArcPoints(l, t, r - 1, b - 1, xs, ys, xe, ye), false);
    return TRUE;
}

namespace {

// Does the work of both Pie and Chord. The closed path returns to the start by way of the centre
// for a pie, or straight across for a chord.
BOOL FilledArc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye, bool pie) {
    DCObject* dc = LookupDC(h);
    if (!dc) return FALSE;
    std::vector<POINT> pts = ArcPoints(l, t, r - 1, b - 1, xs, ys, xe, ye);
    if (pie) pts.push_back({(l + r - 1) / 2, (t + b - 1) / 2});
    std::vector<std::pair<double, double>> d;
    // The fill takes pixel centres, while the stroke below uses the same points in logical form.
    // Filling first lets the outline lie on top.
    for (const POINT& p : pts) d.push_back({dc->DX(p.x) + 0.5, dc->DY(p.y) + 0.5});
    Rows rows = RowsOf(dc);
    FillRegionWithBrush(dc,
                        PolygonRegion(d, {static_cast<int>(d.size())}, WINDING, rows.lo, rows.hi),
                        dc->s.brush, dc->s.rop2);
    StrokePath(dc, pts, true);
    return TRUE;
}

}  // namespace

BOOL Pie(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return FilledArc(h, l, t, r, b, xs, ys, xe, ye, true);
}

BOOL Chord(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    return FilledArc(h, l, t, r, b, xs, ys, xe, ye, false);
}

// Fills with plain copying whatever raster operation the DC has set. Returns 0 only for a bad DC,
// rectangle or brush; a rectangle that covers nothing still counts as success.
int FillRect(HDC h, const RECT* rect, HBRUSH brush) {
    DCObject* dc = LookupDC(h);
    BrushObject* b = BrushFromHandle(brush);
    if (!dc || !rect || !b) return 0;
    RECT rc = Normalised(dc, rect->left, rect->top, rect->right, rect->bottom);
    // Tests the caller's own values, because Normalised has already put the edges of `rc` in
    // order.
    if (rect->left > rect->right || rect->top > rect->bottom)
        return 1;  // an inverted rectangle fills nothing
    // FillRectSimple gets the first try; when it reports false, the general region fill does the
    // job.
    if (FillRectSimple(dc, rc, b)) return 1;
    FillRegionWithBrush(dc, Region(rc), b, R2_COPYPEN);
    return 1;
}

// Draws a frame one pixel thick inside the rectangle, as the rectangle less itself shrunk by one
// on each side.
int FrameRect(HDC h, const RECT* rect, HBRUSH brush) {
    DCObject* dc = LookupDC(h);
    BrushObject* b = BrushFromHandle(brush);
    if (!dc || !rect || !b) return 0;
    if (rect->left >= rect->right || rect->top >= rect->bottom) return 1;
    RECT rc = Normalised(dc, rect->left, rect->top, rect->right, rect->bottom);
    RECT in{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    FillRegionWithBrush(dc, Region::Combine(Region(rc), Region(in), RGN_DIFF), b, R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC h, const RECT* rect) {
    DCObject* dc = LookupDC(h);
    if (!dc || !rect) return FALSE;
    RECT rc = Normalised(dc, rect->left, rect->top, rect->right, rect->bottom);
    Surface sf = SurfaceOf(dc->Target());
    if (!sf.base) return FALSE;
    // Intersecting with the clip is what bounds the direct pixel writes below.
    Region r = Region::Combine(Region(rc), dc->Clip(), RGN_AND);
    for (const Band& b : r.Bands())
        for (int y = b.top; y < b.bottom; ++y)
            for (const Span& s : b.spans)
                for (int x = s.x0; x < s.x1; ++x) sf.Row(y)[x] ^= 0x00FFFFFF;
    return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* rect) {
    DCObject* dc = LookupDC(h);
    if (!dc || !rect) return FALSE;
    RECT rc = Normalised(dc, rect->left, rect->top, rect->right, rect->bottom);
    if (rc.left >= rc.right || rc.top >= rc.bottom) return TRUE;
    Surface sf = SurfaceOf(dc->Target());
    if (!sf.base) return FALSE;
    // Every other pixel of the outline is inverted, so a second call restores the picture.
    Region frame = Region::Combine(
        Region(rc), Region(RECT{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}), RGN_DIFF);
    Region r = Region::Combine(frame, dc->Clip(), RGN_AND);
    for (const Band& b : r.Bands())
        for (int y = b.top; y < b.bottom; ++y)
            for (const Span& s : b.spans)
                for (int x = s.x0; x < s.x1; ++x)
                    if (((x - rc.left) + (y - rc.top)) % 2 == 0) sf.Row(y)[x] ^= 0x00FFFFFF;
    return TRUE;
}

BOOL DrawEdge(HDC h, LPRECT rect, UINT edge, UINT flags) {
    DCObject* dc = LookupDC(h);
    if (!dc || !rect) return FALSE;
    RECT rc = *rect;
    // Draws one ring a pixel thick and then shrinks `rc` past it, so the next ring falls just
    // inside. Right and bottom are painted last and therefore own the top-right and bottom-left
    // corners. Only the sides asked for are drawn and moved inwards.
    auto side = [&](COLORREF tl, COLORREF br) {
        HBRUSH a = CreateSolidBrush(tl), b = CreateSolidBrush(br);
        RECT r;
        if (flags & BF_LEFT)
            SetRect(&r, rc.left, rc.top, rc.left + 1, rc.bottom), FillRect(h, &r, a);
        if (flags & BF_TOP) SetRect(&r, rc.left, rc.top, rc.right, rc.top + 1), FillRect(h, &r, a);
        if (flags & BF_RIGHT)
            SetRect(&r, rc.right - 1, rc.top, rc.right, rc.bottom), FillRect(h, &r, b);
        if (flags & BF_BOTTOM)
            SetRect(&r, rc.left, rc.bottom - 1, rc.right, rc.bottom), FillRect(h, &r, b);
        // The brushes are made anew for each ring, so they are released here, after their last
        // use.
        DeleteObject(a);
        DeleteObject(b);
        if (flags & BF_LEFT) rc.left++;
        if (flags & BF_TOP) rc.top++;
        if (flags & BF_RIGHT) rc.right--;
        if (flags & BF_BOTTOM) rc.bottom--;
    };
    if (edge & BDR_RAISEDOUTER)
        side(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        side(GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
    // Runs after the outer ring because it depends on the shrunken `rc`: with all sides on, 0 to
    // 10 becomes 1 to 9 here and 2 to 8 for the middle. If both raised and sunken bits are set,
    // raised wins.
    if (edge & BDR_RAISEDINNER)
        side(GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW));
    else if (edge & BDR_SUNKENINNER)
        side(GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    if (flags & BF_MIDDLE) FillRect(h, &rc, GetSysColorBrush(COLOR_3DFACE));
    // The caller's rectangle changes only on request, and then holds what is left inside the
    // edges.
    if (flags & BF_ADJUST) *rect = rc;
    return TRUE;
}

// ---- Region painting ----------------------------------------------------------------------

namespace {

// Returns a copy shifted by where the logical origin falls on the surface, leaving the region
// object itself unchanged. `ok` is needed because an empty region is a valid result and cannot
// signal a bad handle.
Region DeviceRegion(DCObject* dc, HRGN h, bool* ok) {
    auto* r = LookupAs<RegionObject>(h, Kind::Region);
    *ok = r != nullptr;
    if (!r) return {};
    Region out = r->rgn;
    out.Offset(dc->DX(0), dc->DY(0));
    return out;
}

}  // namespace

BOOL FillRgn(HDC h, HRGN rgn, HBRUSH brush) {
    DCObject* dc = LookupDC(h);
    BrushObject* b = BrushFromHandle(brush);
    bool ok = false;
    // The DC must be known to exist before DeviceRegion, which uses its mapping.
    if (!dc || !b) return FALSE;
    Region r = DeviceRegion(dc, rgn, &ok);
    if (!ok) return FALSE;
    FillRegionWithBrush(dc, r, b, R2_COPYPEN);
    return TRUE;
}

BOOL PaintRgn(HDC h, HRGN rgn) {
    DCObject* dc = LookupDC(h);
    bool ok = false;
    if (!dc) return FALSE;
    Region r = DeviceRegion(dc, rgn, &ok);
    if (!ok) return FALSE;
    // Unlike FillRgn, this takes both the brush and the raster operation from the DC.
    FillRegionWithBrush(dc, r, dc->s.brush, dc->s.rop2);
    return TRUE;
}

BOOL FrameRgn(HDC h, HRGN rgn, HBRUSH brush, int w, int hgt) {
    DCObject* dc = LookupDC(h);
    BrushObject* b = BrushFromHandle(brush);
    bool ok = false;
    if (!dc || !b || w <= 0 || hgt <= 0) return FALSE;
    Region r = DeviceRegion(dc, rgn, &ok);
    if (!ok) return FALSE;
    // The frame is the region less the region shrunk by the frame size. A frame wider than the
    // region covers all of it.
    RECT box = r.Box();
    // Computed in 64 bits so that a large frame size cannot overflow. For a region 10 wide, a
    // frame of 4 gives 9 and leaves a middle, while 5 gives 11 and covers everything. Subtracting
    // the empty region then keeps the whole shape.
    bool covers = 2LL * w + 1 > static_cast<long long>(box.right) - box.left ||
                  2LL * hgt + 1 > static_cast<long long>(box.bottom) - box.top;
    Region s2 = covers ? Region() : r.Eroded(w, hgt);
    FillRegionWithBrush(dc, Region::Combine(r, s2, RGN_DIFF), b, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRgn(HDC h, HRGN rgn) {
    DCObject* dc = LookupDC(h);
    bool ok = false;
    if (!dc) return FALSE;
    Region r = DeviceRegion(dc, rgn, &ok);
    Surface sf = SurfaceOf(dc->Target());
    if (!ok || !sf.base) return FALSE;
    // `r` is a private copy, so clipping it does not alter the caller's region; the clip also
    // bounds the writes that follow.
    r = Region::Combine(r, dc->Clip(), RGN_AND);
    for (const Band& b : r.Bands())
        for (int y = b.top; y < b.bottom; ++y)
            for (const Span& s : b.spans)
                for (int x = s.x0; x < s.x1; ++x) sf.Row(y)[x] ^= 0x00FFFFFF;
    return TRUE;
}
