#include "skin/render/ds_buffer_dc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "skin/engine/pixel_ops.h"
#include "skin/engine/span_kernels.h"

namespace {

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

COLORREF ToColorRef(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255);
}

// The dash state of one line.
struct Dash {
    const int* pattern;
    int count;
    int index = 0;
    int remaining;
    explicit Dash(const std::vector<int>& p)
        : pattern(p.data()), count(static_cast<int>(p.size())), remaining(p.empty() ? 0 : p[0]) {}
    // Carries on from a caller's state; a remaining length of 0 starts the run at `at`.
    Dash(const std::vector<int>& p, int at, int left)
        : pattern(p.data()), count(static_cast<int>(p.size())), remaining(left) {
        if (count == 0) return;
        index = ((at % count) + count) % count;
        if (remaining == 0) remaining = pattern[index];
    }
    // One pixel further; true when it is drawn ("on").
    bool Step() {
        if (count == 0) return true;
        if (--remaining <= 0) {
            index = (index + 1) % count;
            remaining = pattern[index];
        }
        return remaining != 0 && index % 2 == 0;
    }
    // Steps n pixels without drawing (a part of the line outside the clip).
    void Skip(long long n) {
        if (count == 0) return;
        long long period = 0;
        for (int i = 0; i < count; ++i) period += std::max(pattern[i], 1);
        if (period > 0 && n > 2 * period) n = period + n % period;
        for (long long i = 0; i < n; ++i) Step();
    }
};

// The dash lengths of a wide pen: each multiplied by `factor` and truncated (kept far below
// the int range, whatever the pen width).
std::vector<int> ScaledDashes(const std::vector<int>& lengths, double factor) {
    std::vector<int> out(lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i)
        out[i] = static_cast<int>(std::min(lengths[i] * factor, 1e9));
    return out;
}

}  // namespace

int CDSBufferDC::RoundHalfAway(float v) {
    // Past the int range (or not a number) the nearest end of the range stands in.
    const float r = v < 0 ? std::ceil(v - 0.5f) : std::floor(v + 0.5f);
    if (!(r > -2147483648.0f)) return r != r ? 0 : INT_MIN;
    if (r >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(r);
}

CDSBufferDC::CDSBufferDC() { LoadStockDashes(m_nPenStyle); }

CDSBufferDC::~CDSBufferDC() {
    Release();
    FreeTextSurface();
}

int CDSBufferDC::AttachBuffer(int height, int width, std::uint32_t* pixels) {
    if (m_attached) return 0;
    m_attached = 1;
    m_pixels = pixels;
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_clipLeft = m_clipTop = 0;
    m_clipRight = m_width;
    m_clipBottom = m_height;
    m_dirtyLeft = m_dirtyTop = m_dirtyRight = m_dirtyBottom = 0;
    m_originX = m_originY = 0;
    m_scale = 1.0f;
    return 1;
}

std::uint32_t* CDSBufferDC::Release() {
    if (!m_attached) return nullptr;
    std::uint32_t* pixels = m_pixels;
    m_pixels = nullptr;
    m_width = m_height = 0;
    m_clipLeft = m_clipTop = m_clipRight = m_clipBottom = 0;
    m_dirtyLeft = m_dirtyTop = m_dirtyRight = m_dirtyBottom = 0;
    m_originX = m_originY = 0;
    m_scale = 1.0f;
    FreeTextSurface();
    m_attached = 0;
    return pixels;
}

void CDSBufferDC::SetClipRect(const RECT* rect) {
    if (rect == nullptr) {
        m_clipLeft = m_clipTop = 0;
        m_clipRight = m_width;
        m_clipBottom = m_height;
        return;
    }
    RECT r = *rect;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    m_clipLeft = std::max<int>(r.left, 0);
    m_clipTop = std::max<int>(r.top, 0);
    m_clipRight = std::min<int>(r.right, m_width);
    m_clipBottom = std::min<int>(r.bottom, m_height);
}

float CDSBufferDC::ScaleValue(float value) const {
    if (std::fabs(m_scale - 1.0f) <= 0.0000011f) return value;
    return value * m_scale;
}

void CDSBufferDC::TransformPoint(int* x, int* y) const {
    if (x) *x = RoundHalfAway(ScaleValue(static_cast<float>(*x)) + m_originX);
    if (y) *y = RoundHalfAway(ScaleValue(static_cast<float>(*y)) + m_originY);
}

int CDSBufferDC::SetPixelRop(int x, int y, std::uint32_t c) {
    if (!m_attached || m_pixels == nullptr || x < m_clipLeft || y < m_clipTop || x >= m_clipRight ||
        y >= m_clipBottom || m_nRop < 1 || m_nRop > 16)
        return 0;
    std::uint32_t& p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    std::uint32_t d = p, r = 0;
    switch (m_nRop) {
        case 1:
            p = 0xFF000000;
            return 1;
        case 2:
            r = ~(c | d);
            break;
        case 3:
            r = d & ~c;
            break;
        case 4:
            r = ~c;
            break;
        case 5:
            r = c & ~d;
            break;
        case 6:
            r = ~d;
            break;
        case 7:
            r = c ^ d;
            break;
        case 8:
            r = ~(c & d);
            break;
        case 9:
            r = c & d;
            break;
        case 10:
            r = ~(c ^ d);
            break;
        case 11:
            return 1;
        case 12:
            r = d | ~c;
            break;
        case 13:
            p = c;
            return 1;
        case 14:
            r = c | ~d;
            break;
        case 15:
            r = c | d;
            break;
        case 16:
            p = 0xFFFFFFFF;
            return 1;
    }
    p = r | 0xFF000000;
    return 1;
}

void CDSBufferDC::MoveTo(POINT p) {
    int x = p.x, y = p.y;
    TransformPoint(&x, &y);
    m_curX = x;
    m_curY = y;
}

int CDSBufferDC::LineTo(int x, int y) {
    if (!m_attached) return 0;
    if (m_nPenWidth <= 1)
        DrawThinLine(m_curX, m_curY, x, y);
    else
        DrawWideLine(m_curX, m_curY, x, y);
    m_curX = x;
    m_curY = y;
    return 1;
}

void CDSBufferDC::DrawThinLine(int x0, int y0, int x1, int y1) {
    int index = 0, remaining = 0;
    DrawThinLine(x0, y0, x1, y1, m_dash, &index, &remaining, m_clrPen, m_nBkMode, m_clrBk);
}

void CDSBufferDC::DrawThinLine(int x0, int y0, int x1, int y1, const std::vector<int>& pattern,
                               int* index, int* remaining, std::uint32_t pen, int bkMode,
                               std::uint32_t bk) {
    Dash dash(pattern, *index, *remaining);
    // Hands the dash state back however the line ends.
    struct Handback {
        Dash& dash;
        int* index;
        int* remaining;
        ~Handback() { *index = dash.index, *remaining = dash.remaining; }
    } handback{dash, index, remaining};
    long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
    long long adx = std::llabs(dx), ady = std::llabs(dy);
    int sx = Sign(static_cast<int>(dx > 0   ? 1
                                   : dx < 0 ? -1
                                            : 0)),
        sy = dy > 0   ? 1
             : dy < 0 ? -1
                      : 0;
    long long steps = std::max<long long>(std::max(adx, ady), 1);
    if (m_clipLeft >= m_clipRight || m_clipTop >= m_clipBottom) {
        dash.Skip(steps);
        return;
    }
    // The steps whose pixels can fall inside the clip (one more pixel across for the coverage
    // neighbour of sloped lines); the dash state still counts the steps left out.
    long long first = 0, last = steps - 1;
    auto limit = [&](long long start, long long delta, long long lo, long long hi) {
        // start + i * delta / steps within [lo - 1, hi] for i in [first, last]
        if (delta == 0) {
            if (start < lo - 1 || start > hi) last = -1;
            return;
        }
        double a = (static_cast<double>(lo - 1) - start) * steps / delta;
        double b = (static_cast<double>(hi) - start) * steps / delta;
        if (a > b) std::swap(a, b);
        first = std::max<long long>(first, static_cast<long long>(std::floor(a)) - 1);
        last = std::min<long long>(last, static_cast<long long>(std::ceil(b)) + 1);
    };
    limit(x0, dx, m_clipLeft, m_clipRight);
    limit(y0, dy, m_clipTop, m_clipBottom);
    if (first > last) {
        dash.Skip(steps);
        return;
    }
    bool sloped = adx != ady && adx != 0 && ady != 0;
    const bool solid = dash.count == 0 || (dash.count == 1 && dash.pattern[0] > 0);
    if ((adx == 0 || ady == 0) && solid && m_nRop == 13 && m_attached && m_pixels != nullptr) {
        // A solid level or upright line drawn by copy: the clipped run written straight into the
        // pixels, as the pixel loop below would write it.
        long long a = (adx ? x0 + sx * first : x0), b = (adx ? x0 + sx * last : x0);
        long long c = (ady ? y0 + sy * first : y0), d = (ady ? y0 + sy * last : y0);
        if (a > b) std::swap(a, b);
        if (c > d) std::swap(c, d);
        a = std::max<long long>(a, m_clipLeft), b = std::min<long long>(b, m_clipRight - 1);
        c = std::max<long long>(c, m_clipTop), d = std::min<long long>(d, m_clipBottom - 1);
        for (long long y = c; y <= d; ++y) {
            std::uint32_t* row = m_pixels + static_cast<std::size_t>(y) * m_width;
            for (long long x = a; x <= b; ++x) row[x] = pen;
        }
        dash.Skip(steps);
        return;
    }
    if (!sloped) {
        dash.Skip(first);
        for (long long i = first; i <= last; ++i) {
            int x = static_cast<int>(x0 + sx * (adx ? i : 0)),
                y = static_cast<int>(y0 + sy * (ady ? i : 0));
            bool on = dash.Step();
            if (on)
                SetPixelRop(x, y, pen);
            else if (bkMode == 2)
                SetPixelRop(x, y, bk);
        }
        dash.Skip(steps - 1 - last);
        return;
    }
    // Anti-aliased: coverage goes into the alpha bytes of the pixel and its minor neighbour.
    bool xMajor = adx > ady;
    long long major = xMajor ? adx : ady;
    float k = static_cast<float>(xMajor ? ady : adx) / static_cast<float>(major);
    float e = 0;
    long long minor = 0;
    for (long long i = 0; i < major; ++i) {
        if (e < 1) e += k;
        if (e >= 1) {
            ++minor;
            e -= 1;
        }
        bool on = dash.Step();
        if (i < first || i > last) continue;
        if (!on && bkMode != 2) continue;
        std::uint32_t colour = on ? pen : bk;
        std::uint32_t a = colour >> 24;
        std::uint32_t lo = static_cast<std::uint32_t>(static_cast<float>(a) * (1 - e));
        if (lo > 255) lo = 255;
        int x = static_cast<int>(xMajor ? x0 + sx * i : x0 + sx * minor);
        int y = static_cast<int>(xMajor ? y0 + sy * minor : y0 + sy * i);
        SetPixelRop(x, y, (colour & 0x00FFFFFF) | lo << 24);
        int nx = xMajor ? x : x + sx, ny = xMajor ? y + sy : y;
        SetPixelRop(nx, ny, (colour & 0x00FFFFFF) | (255 - lo) << 24);
    }
}

// The centre line of a wide line, walked with Bresenham's method: point i lies i steps along the
// major axis from the start, and its minor coordinate is worked out directly (so a part of the
// line outside the clip costs nothing). Spans run across the major axis, at offsets
// -(w / 2) .. (w - 1) / 2 from the centre, in buffer coordinates.
struct CDSBufferDC::WideLine {
    int x0, y0;
    long long dx, dy, major, minorSteps;
    bool xMajor;
    int sx, sy;
    int below, above;  // span offsets: -below .. above

    WideLine(int ax, int ay, int bx, int by, int width)
        : x0(ax), y0(ay), dx(static_cast<long long>(bx) - ax), dy(static_cast<long long>(by) - ay) {
        long long adx = std::llabs(dx), ady = std::llabs(dy);
        xMajor = adx >= ady;
        major = xMajor ? adx : ady;
        minorSteps = xMajor ? ady : adx;
        sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
        sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
        below = width / 2;
        above = (width - 1) / 2;
    }
    // Minor steps taken after i major steps: floor((2 i m + M) / 2M) is where Bresenham's error
    // term (stepping when twice the error reaches M) has brought the minor coordinate.
    long long MinorAt(long long i) const {
        if (major == 0) return 0;
        __int128 n = static_cast<__int128>(2) * i * minorSteps + major;
        return static_cast<long long>(n / (static_cast<__int128>(2) * major));
    }
    // The centre point i (x, y).
    void Point(long long i, long long& x, long long& y) const {
        long long m = MinorAt(i);
        x = x0 + (xMajor ? sx * i : sx * m);
        y = y0 + (xMajor ? sy * m : sy * i);
    }
    // Twice the along-the-line position of (x, y) relative to the middle of the span of centre
    // point (px, py), in units of the direction vector: negative before it, positive past it.
    // (An even pen's span has one pixel more on the negative side: its middle lies half a pixel
    // off the centre point.)
    long long Along2(long long x, long long y, long long px, long long py) const {
        const long long skew = above - below;
        return (2 * (x - px) - (xMajor ? 0 : skew)) * dx +
               (2 * (y - py) - (xMajor ? skew : 0)) * dy;
    }
    // The reflection of (x, y) through the middle of the span of centre point (px, py).
    void Reflect(long long x, long long y, long long px, long long py, long long& rx,
                 long long& ry) const {
        const long long skew = above - below;
        rx = 2 * px + (xMajor ? 0 : skew) - x;
        ry = 2 * py + (xMajor ? skew : 0) - y;
    }
    // Whether (x, y) belongs to the spans of points a .. b.
    bool InSpans(long long x, long long y, long long a, long long b) const {
        long long i = 0;
        if (xMajor ? sx != 0 : sy != 0)
            i = xMajor ? (x - x0) * sx : (y - y0) * sy;
        else if (xMajor ? x != x0 : y != y0)
            return false;
        if (i < a || i > b) return false;
        long long cx, cy;
        Point(i, cx, cy);
        long long offset = xMajor ? y - cy : x - cx;
        return offset >= -below && offset <= above;
    }
};

void CDSBufferDC::DrawWideLine(int x0, int y0, int x1, int y1) {
    const int w = m_nPenWidth;
    const int half = w / 2;
    if (std::max(x0, x1) < m_clipLeft - half || std::min(x0, x1) >= m_clipRight + half ||
        std::max(y0, y1) < m_clipTop - half || std::min(y0, y1) >= m_clipBottom + half ||
        m_clipLeft >= m_clipRight || m_clipTop >= m_clipBottom)
        return;
    const WideLine line(x0, y0, x1, y1, w);
    // Dash lengths scale with the pen: w x the major component of the unit direction.
    double length =
        std::sqrt(static_cast<double>(line.dx) * line.dx + static_cast<double>(line.dy) * line.dy);
    double factor = length > 0 ? w * (line.major / length) : w;
    const std::vector<int> pattern = ScaledDashes(m_dash, factor);
    Dash dash(pattern);
    // The points whose spans can reach the clip rectangle; the dash still counts the others.
    const long long steps = std::max<long long>(line.major, 1);
    long long first = 0, last = steps - 1;
    auto limit = [&](long long start, int sign, long long lo, long long hi) {
        // start + sign * i within [lo, hi]
        if (sign > 0) {
            first = std::max(first, lo - start);
            last = std::min(last, hi - start);
        } else if (sign < 0) {
            first = std::max(first, start - hi);
            last = std::min(last, start - lo);
        } else if (start < lo || start > hi) {
            last = -1;
        }
    };
    const long long margin = w + 1;
    if (line.xMajor)
        limit(x0, line.sx, m_clipLeft - margin, m_clipRight + margin);
    else
        limit(y0, line.sy, m_clipTop - margin, m_clipBottom + margin);
    // The minor coordinate only grows along the walk: bound it through the slope, generously.
    if (line.minorSteps > 0 && first <= last) {
        long long start = line.xMajor ? y0 : x0;
        int sign = line.xMajor ? line.sy : line.sx;
        long long lo = (line.xMajor ? m_clipTop : m_clipLeft) - margin,
                  hi = (line.xMajor ? m_clipBottom : m_clipRight) + margin;
        // minor steps needed to enter and to leave [lo, hi]
        long long enter = sign > 0 ? lo - start : start - hi,
                  leave = sign > 0 ? hi - start : start - lo;
        if (leave < 0) return;
        double perStep = static_cast<double>(line.minorSteps) / static_cast<double>(line.major);
        if (enter > 0)
            first = std::max(first, static_cast<long long>(std::floor(enter / perStep)) - 2);
        last = std::min(last, static_cast<long long>(std::ceil(leave / perStep)) + 2);
    }
    if (first > last) return;
    dash.Skip(first);
    long long runStart = first;
    bool runOn = dash.Step();
    for (long long i = first + 1; i <= last; ++i) {
        bool on = dash.Step();
        if (on == runOn) continue;
        DrawWideRun(line, runStart, i - 1, runOn);
        runStart = i;
        runOn = on;
    }
    DrawWideRun(line, runStart, last, runOn);
}

// Fills the band of points a .. b of a wide line. Span pixels that lie beyond the line through
// an end point perpendicular to the line are left out and the pixel reflected through that end
// point is drawn in their place (unless the band has it already), so both ends are square to
// the line. The end point stands for the middle of its span, which for an even pen lies half a
// pixel towards the span's longer side, so that even bands stay symmetric. Every pixel is
// written once.
void CDSBufferDC::DrawWideRun(const WideLine& line, long long a, long long b, bool on) {
    if (!on && m_nBkMode != 2) return;
    const std::uint32_t colour = on ? m_clrPen : m_clrBk;
    long long ax, ay, bx, by;
    line.Point(a, ax, ay);
    line.Point(b, bx, by);
    auto kept = [&](long long x, long long y) {
        return line.Along2(x, y, ax, ay) >= 0 && line.Along2(x, y, bx, by) <= 0;
    };
    auto put = [&](long long x, long long y) {
        if (x >= m_clipLeft && x < m_clipRight && y >= m_clipTop && y < m_clipBottom)
            SetPixelRop(static_cast<int>(x), static_cast<int>(y), colour);
    };
    for (long long i = a; i <= b; ++i) {
        long long cx, cy;
        line.Point(i, cx, cy);
        for (int j = -line.below; j <= line.above; ++j) {
            long long x = line.xMajor ? cx : cx + j, y = line.xMajor ? cy + j : cy;
            if (kept(x, y)) {
                put(x, y);
                continue;
            }
            const bool beforeStart = line.Along2(x, y, ax, ay) < 0;
            long long rx, ry;
            line.Reflect(x, y, beforeStart ? ax : bx, beforeStart ? ay : by, rx, ry);
            // Outside the other end too (a band shorter than the pen is wide), or drawn as a band
            // pixel of its own.
            if (!kept(rx, ry) || line.InSpans(rx, ry, a, b)) continue;
            // A reflection through the end that one through the start also reaches.
            if (!beforeStart) {
                long long px, py;
                line.Reflect(rx, ry, ax, ay, px, py);
                if (line.InSpans(px, py, a, b) && line.Along2(px, py, ax, ay) < 0) continue;
            }
            put(rx, ry);
        }
    }
}

void CDSBufferDC::DrawRectTransformed(const RECT& rect) {
    if (!m_attached) return;
    int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    TransformPoint(&l, &t);
    TransformPoint(&r, &b);
    Rectangle(l, t, r, b);
}

void CDSBufferDC::Rectangle(int l, int t, int r, int b) {
    if (!m_attached || l == r || t == b) return;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const POINT path[5] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    if (m_nPenWidth <= 1)
        for (int i = 0; i < 4; ++i)
            DrawThinLine(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y);
    else
        DrawWideFrame(path);
    m_curX = l;
    m_curY = t;
    if (m_nFillStyle != 2) return;
    // Inside the pen's band: with width w the band reaches (w - 1) / 2 pixels inwards from the
    // top and left sides and w / 2 from the right and bottom ones.
    const int inner = std::max(m_nPenWidth, 1) - 1 - std::max(m_nPenWidth, 1) / 2,
              outer = std::max(m_nPenWidth, 1) / 2;
    int fl = std::max(l + inner + 1, m_clipLeft), fr = std::min(r - 1 - outer, m_clipRight);
    int ft = std::max(t + inner + 1, m_clipTop), fb = std::min(b - 1 - outer, m_clipBottom);
    for (int y = ft; y < fb; ++y)
        for (int x = fl; x < fr; ++x) SetPixelRop(x, y, m_clrFill);
}

void CDSBufferDC::DrawWideFrame(const POINT* path) {
    // The band of width w around the path, cut into four strips that share no pixel: the top
    // and bottom sides run the full width (their ends and the corners square), the left and
    // right sides fill between them. Each strip keeps the dashes of its side, walked from the
    // corner the side starts at (pixels before its start or past its end take the state of its
    // first or last step).
    const int w = m_nPenWidth, below = w / 2, above = (w - 1) / 2;
    const long long L = path[0].x, T = path[0].y, R = path[2].x, B = path[2].y;
    struct Strip {
        long long l, t, r, b;  // inclusive
        bool horizontal;
        long long origin;  // the coordinate of the side's first step
        int direction;     // +1 when the side runs towards larger coordinates
        long long steps;
    };
    const long long topBottom = T + above;
    const long long bottomTop = std::max(B - below, topBottom + 1);
    const long long leftRight = L + above;
    const Strip strips[4] = {
        {L - below, T - below, R + above, topBottom, true, L, 1, std::max(R - L, 1LL)},
        {std::max(R - below, leftRight + 1), topBottom + 1, R + above, bottomTop - 1, false, T, 1,
         std::max(B - T, 1LL)},
        {L - below, bottomTop, R + above, B + above, true, R, -1, std::max(R - L, 1LL)},
        {L - below, topBottom + 1, leftRight, bottomTop - 1, false, B, -1, std::max(B - T, 1LL)},
    };
    const std::vector<int> pattern = ScaledDashes(m_dash, w);
    for (const Strip& s : strips) {
        const long long l = std::max<long long>(s.l, m_clipLeft),
                        r = std::min<long long>(s.r, m_clipRight - 1),
                        t = std::max<long long>(s.t, m_clipTop),
                        b = std::min<long long>(s.b, m_clipBottom - 1);
        if (l > r || t > b) continue;
        // Dash states of the side's steps that the visible part of the strip reaches.
        const long long lo = s.horizontal ? l : t, hi = s.horizontal ? r : b;
        auto step = [&](long long coordinate) {
            return std::clamp((coordinate - s.origin) * s.direction, 0LL, s.steps - 1);
        };
        const long long first = std::min(step(lo), step(hi)), last = std::max(step(lo), step(hi));
        Dash dash(pattern);
        dash.Skip(first);
        std::vector<char> on(static_cast<std::size_t>(last - first + 1));
        for (char& state : on) state = dash.Step();
        for (long long y = t; y <= b; ++y)
            for (long long x = l; x <= r; ++x) {
                const bool drawn = on[static_cast<std::size_t>(step(s.horizontal ? x : y) - first)];
                if (drawn || m_nBkMode == 2)
                    SetPixelRop(static_cast<int>(x), static_cast<int>(y),
                                drawn ? m_clrPen : m_clrBk);
            }
    }
}

void CDSBufferDC::Draw3dRect(const RECT& rect, std::uint32_t topLeft, std::uint32_t bottomRight) {
    if (!m_attached) return;
    int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    TransformPoint(&l, &t);
    TransformPoint(&r, &b);
    Draw3dFrame(l, t, r, b, bottomRight, topLeft, 0, 1);
}

void CDSBufferDC::FillRect(RECT r, std::uint32_t colour) {
    FillRect(r.left, r.top, r.right, r.bottom, colour);
}

HFONT CDSBufferDC::SelectFont(HFONT font) {
    HFONT previous = m_font;
    m_font = font;
    LOGFONT lf{};
    int e = font && GetObject(font, sizeof lf, &lf) ? lf.lfEscapement : 0;
    int a = e % 3600;
    if (a < 0) a += 3600;
    float angle = a * 0.1f * 0.0174533f;
    m_sin = std::sin(angle);
    m_cos = std::cos(angle);
    m_textAngleClass = a == 0      ? 0
                       : a < 900   ? 1
                       : a == 900  ? 2
                       : a < 1800  ? 3
                       : a == 1800 ? 4
                       : a < 2700  ? 5
                       : a == 2700 ? 6
                                   : 7;
    return previous;
}

bool CDSBufferDC::EnsureTextSurface(int width, int height) {
    if (m_textDC == nullptr) {
        m_textDC = CreateCompatibleDC(nullptr);
        if (m_textDC == nullptr) return false;
    }
    if (width <= 0 || height <= 0) return m_textBits != nullptr || (width <= 0 && height <= 0);
    if (m_textBitmap != nullptr && m_textWidth >= width && m_textHeight >= height) return true;
    if (m_textBitmap != nullptr) {
        SelectObject(m_textDC, m_textOldBitmap);
        DeleteObject(m_textBitmap);
        m_textBitmap = nullptr;
        m_textBits = nullptr;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_textBitmap = CreateDIBSection(m_textDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_textBitmap == nullptr || bits == nullptr) {
        m_textBitmap = nullptr;
        return false;
    }
    m_textOldBitmap = static_cast<HBITMAP>(SelectObject(m_textDC, m_textBitmap));
    m_textBits = static_cast<std::uint32_t*>(bits);
    m_textWidth = width;
    m_textHeight = height;
    return true;
}

void CDSBufferDC::FreeTextSurface() {
    if (m_textDC == nullptr) return;
    if (m_textBitmap != nullptr) {
        SelectObject(m_textDC, m_textOldBitmap);
        DeleteObject(m_textBitmap);
    }
    DeleteDC(m_textDC);
    m_textDC = nullptr;
    m_textBitmap = m_textOldBitmap = nullptr;
    m_textBits = nullptr;
    m_textWidth = m_textHeight = 0;
}

SIZE CDSBufferDC::GetTextExtent(const char* text, int length) {
    SIZE size{0, 0};
    if (!m_attached || text == nullptr || !EnsureTextSurface(0, 0)) return size;
    HGDIOBJ old = SelectObject(m_textDC, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    GetTextExtentPoint32(m_textDC, text, length < 0 ? static_cast<int>(std::strlen(text)) : length,
                         &size);
    SelectObject(m_textDC, old);
    return size;
}

int CDSBufferDC::DrawText(const char* text, int length, const RECT* rect, UINT format,
                          BOOL fillFirst) {
    if (!m_attached || text == nullptr || rect == nullptr) return 0;
    if (length < 0) length = static_cast<int>(std::strlen(text));
    if (length == 0 || !EnsureTextSurface(0, 0)) return 0;
    HGDIOBJ oldFont = SelectObject(m_textDC, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    if (format & DT_CALCRECT) {
        RECT r = *rect;
        int h = ::DrawText(m_textDC, text, length, &r, format);
        SelectObject(m_textDC, oldFont);
        *const_cast<RECT*>(rect) = r;
        return h;
    }
    int left = rect->left, top = rect->top;
    TransformPoint(&left, &top);
    int W = rect->right - rect->left, H = rect->bottom - rect->top;
    if (!(format & DT_NOCLIP) && (W <= 0 || H <= 0)) {
        SelectObject(m_textDC, oldFont);
        return 0;
    }
    float s = m_sin, c = m_cos;
    auto up = [](float v) { return static_cast<int>(std::ceil(v)); };
    int L2 = 0, T2 = 0, X = left, Y = top, DW = W, DH = H;
    switch (m_textAngleClass) {
        case 0:
            break;
        case 1: {
            int d = up(W * s);
            T2 = d;
            Y = top - d;
            DW = up(W * c + H * s);
            DH = up(H * c) + d;
            break;
        }
        case 2:
            T2 = W;
            Y = top - W;
            DW = H;
            DH = W;
            break;
        case 3: {
            int d = up(-W * c), e = up(W * s - H * c);
            L2 = d;
            T2 = e;
            X = left - d;
            Y = top - e;
            DW = up(H * s) + d;
            DH = e;
            break;
        }
        case 4:
            X = left - W;
            Y = top - H;
            break;
        case 5: {
            int e = up(-H * s - W * c), a = up(-H * c);
            L2 = e;
            T2 = a;
            X = left - e;
            Y = top - a;
            DW = e;
            DH = a - static_cast<int>(std::floor(W * s));
            break;
        }
        case 6:
            L2 = H;
            X = left - H;
            DW = H;
            DH = W;
            break;
        case 7: {
            int d = up(-H * s);
            L2 = d;
            X = left - d;
            DW = up(W * c) + d;
            DH = static_cast<int>(H * c - W * s);
            break;
        }
    }
    RECT box{L2, T2, L2 + W, T2 + H};
    if (DW <= 0 || DH <= 0 || !EnsureTextSurface(DW, DH)) {
        SelectObject(m_textDC, oldFont);
        return 0;
    }
    COLORREF oldText = SetTextColor(m_textDC, ToColorRef(m_clrText));
    COLORREF oldBk = SetBkColor(m_textDC, ToColorRef(m_clrBk));
    int oldMode = SetBkMode(m_textDC, m_nBkMode == 2 ? OPAQUE : TRANSPARENT);
    const std::uint32_t bg = m_clrBk & 0x00FFFFFF;
    const int stride = m_textWidth;
    // The surface's DW x DH area: the background colour, or the buffer under it (where the
    // buffer reaches; the background colour elsewhere).
    const bool underBuffer = m_nBkMode != 2 && !fillFirst;
    const bool bufferCovers =
        underBuffer && X >= 0 && Y >= 0 && X + DW <= m_width && Y + DH <= m_height;
    if (!bufferCovers)
        for (int y = 0; y < DH; ++y)
            skin::engine::FillPixelSpan(m_textBits + static_cast<std::size_t>(y) * stride, bg, DW);
    if (underBuffer)
        skin::BlitPixels(DW, DH, m_textBits, 0, 0, stride, m_textHeight, m_pixels, X, Y, DW, DH,
                         m_width, m_height, 0, nullptr);
    int drawn = ::DrawText(m_textDC, text, length, &box, format);
    if (drawn != 0) {
        // This runs over every pixel of every text: four pixels a step.
        for (int y = 0; y < DH; ++y)
            skin::engine::MarkInkSpan(m_textBits + static_cast<std::size_t>(y) * stride, DW, bg,
                                      m_clrText, m_clrBk, m_nBkMode == 2);
        RECT clip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom};
        skin::BlitPixels(DW, DH, m_pixels, X, Y, m_width, m_height, m_textBits, 0, 0, DW, DH,
                         stride, m_textHeight, m_nBkMode == 2 ? 0 : 1, &clip);
    }
    SetBkMode(m_textDC, oldMode);
    SetBkColor(m_textDC, oldBk);
    SetTextColor(m_textDC, oldText);
    SelectObject(m_textDC, oldFont);
    return drawn;
}

int CDSBufferDC::DrawImageAt(int x, int y, int w, int h, const std::uint32_t* pixels, int sx,
                             int sy, int sw, int sh, int imageWidth, int imageHeight) {
    if (!m_attached || pixels == nullptr) return 0;
    float cx = x + w / 2.0f, cy = y + h / 2.0f;
    int X = RoundHalfAway(ScaleValue(cx) + m_originX - w / 2.0f);
    int Y = RoundHalfAway(ScaleValue(cy) + m_originY - h / 2.0f);
    RECT clip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom};
    return skin::BlitPixels(w, h, m_pixels, X, Y, m_width, m_height, pixels, sx, sy, sw, sh,
                            imageWidth, imageHeight, 1, &clip);
}

void CDSBufferDC::SetDashPattern(int count, const int* lengths) {
    m_dash.clear();
    if (lengths == nullptr || count <= 0) return;
    m_dash.assign(lengths, lengths + count);
}

int CDSBufferDC::AdvanceDash(const int* pattern, int count, int* index, int* remaining) {
    if (pattern == nullptr || count <= 0 || index == nullptr || remaining == nullptr) return 0;
    if (--*remaining <= 0) {
        *index = (*index + 1) % count;
        *remaining = pattern[*index];
    }
    return *remaining == 0 ? 1 : (*index & 1);
}
