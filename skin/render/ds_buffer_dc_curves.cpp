// CDSBufferDC: midpoint circles and pies in integer arithmetic, and cubic Bezier chains halved
// until flat. Every pixel goes through SetPixelRop, so the raster operation and the clip apply.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "skin/render/ds_buffer_dc.h"

// The box a pie's circle points must lie strictly inside (device coordinates, bounds excluded).
struct CDSBufferDC::CircleBox {
    long long left, top, right, bottom;
    bool Holds(long long x, long long y) const {
        return x > left && x < right && y > top && y < bottom;
    }
};

namespace {

// The deepest a Bezier segment is halved: 2^16 pieces per segment, far below a pixel for any
// curve that fits the int range; deeper halving only happens for coordinates float cannot
// resolve.
constexpr int kBezierMaxDepth = 16;

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.570796325f;
constexpr float kThreeHalvesPi = 4.712388975f;

bool Finite(DSPointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

DSPointF Mid(DSPointF a, DSPointF b) { return DSPointF{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// ---- Circles -----------------------------------------------------------------------------------

void CDSBufferDC::FillCircleRow(int y, int x0, int x1) {
    // The span x0..x1 (both included) where it meets the clip: a span wholly beside the clip
    // leaves no pixel on its edge.
    if (y < m_clipTop || y >= m_clipBottom) return;
    for (int x = std::max(x0, m_clipLeft), end = std::min(x1, m_clipRight - 1); x <= end; ++x)
        SetPixelRop(x, y, m_clrFill);
}

void CDSBufferDC::DrawCircle(int cx, int cy, int r, int odd, const CircleBox* box) {
    if (!m_attached || r < 0) return;
    if (r == 0) {
        SetPixelRop(cx, cy, m_clrPen);
        return;
    }
    const long long o = odd ? 0 : -1;
    const long long X = cx, Y = cy, R = r;
    const bool inside = PtInClip(cx, cy) != 0;
    // Reject what cannot touch the clip (64-bit: radii up to the int range).
    if (m_nFillStyle == 1) {
        const long long dl = std::llabs(X - m_clipLeft), dr = std::llabs(X - m_clipRight);
        const long long dt = std::llabs(Y - m_clipTop), db = std::llabs(Y - m_clipBottom);
        const long long nearX = std::min(dl, dr), nearY = std::min(dt, db);
        const long long farX = std::max(dl, dr), farY = std::max(dt, db);
        if (inside && R * R >= farX * farX + farY * farY) return;
        if (!inside && nearX * nearX + nearY * nearY >= R * R) return;
    } else if (!inside && (X - R >= m_clipRight || X + R + o < m_clipLeft ||
                           Y - R >= m_clipBottom || Y + R + o < m_clipTop)) {
        return;
    }
    const bool fill = m_nFillStyle == 2;
    auto put = [&](long long x, long long y, std::uint32_t colour) {
        if (box && !box->Holds(x, y)) return;
        if (x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return;
        SetPixelRop(static_cast<int>(x), static_cast<int>(y), colour);
    };
    auto row = [&](long long y, long long x0, long long x1) {
        if (y < m_clipTop || y >= m_clipBottom) return;
        FillCircleRow(static_cast<int>(y),
                      static_cast<int>(std::clamp<long long>(x0, INT_MIN, INT_MAX)),
                      static_cast<int>(std::clamp<long long>(x1, INT_MIN, INT_MAX)));
    };
    if (odd) {
        // The four axis pixels take no dash step and ignore a pie's box.
        const long long axis[4][2] = {{X, Y + R}, {X, Y - R}, {X + R, Y}, {X - R, Y}};
        for (const auto& p : axis)
            if (p[0] >= INT_MIN && p[0] <= INT_MAX && p[1] >= INT_MIN && p[1] <= INT_MAX)
                SetPixelRop(static_cast<int>(p[0]), static_cast<int>(p[1]), m_clrPen);
        if (fill) row(Y, X - R + 1, X + R - 1);
    }
    const int count = static_cast<int>(m_dash.size());
    int dashIndex = 0, dashLeft = count ? m_dash[0] : 0;
    auto stepDash = [&](std::uint32_t* colour) {
        const bool gap = count != 0 && AdvanceDash(m_dash.data(), count, &dashIndex, &dashLeft);
        if (!gap) {
            *colour = m_clrPen;
            return true;
        }
        *colour = m_clrBk;
        return m_nBkMode == 2;
    };
    long long x = 0, y = R, d = 3 - 2 * R;
    while (x < y) {
        std::uint32_t colour;
        const bool drawn = stepDash(&colour);
        if (x != 0 && y != 0 && x != y) {
            if (drawn) {
                put(X - x, Y - y, colour);
                put(X - y, Y - x, colour);
                put(X - x, Y + y + o, colour);
                put(X + x + o, Y - y, colour);
                put(X + x + o, Y + y + o, colour);
                put(X - y, Y + x + o, colour);
                put(X + y + o, Y - x, colour);
                put(X + y + o, Y + x + o, colour);
            }
            if (fill) {
                row(Y - y, X - x + 1, X + x + o - 1);
                row(Y + y + o, X - x + 1, X + x + o - 1);
                row(Y - x, X - y + 1, X + y + o - 1);
                row(Y + x + o, X - y + 1, X + y + o - 1);
            }
        }
        const long long nextY = d > 0 ? y - 1 : y;
        d += d <= 0 ? 4 * x + 6 : 4 * x + 10 - 4 * y;
        ++x;
        y = nextY;
    }
    if (box == nullptr && x == y) {
        std::uint32_t colour;
        if (stepDash(&colour)) {
            put(X - x, Y - y, colour);
            put(X - x, Y + y + o, colour);
            put(X + x + o, Y - y, colour);
            put(X + x + o, Y + y + o, colour);
        }
        if (fill) {
            row(Y - y, X - x + 1, X + x + o - 1);
            row(Y + y + o, X - x + 1, X + x + o - 1);
        }
    }
}

void CDSBufferDC::CircleDevice(int cx, int cy, int r, int odd) {
    DrawCircle(cx, cy, r, odd, nullptr);
}

void CDSBufferDC::Circle(int cx, int cy, int radius, int odd) {
    TransformPoint(&cx, &cy);
    const int diameter =
        RoundHalfAway(ScaleValue(2.0f * static_cast<float>(radius) + (odd ? 1.0f : 0.0f)));
    DrawCircle(cx, cy, diameter / 2, diameter & 1, nullptr);
}

void CDSBufferDC::CircleF(float cx, float cy, int radius, int odd) {
    TransformPointF(&cx, &cy);
    const int diameter =
        RoundHalfAway(ScaleValue(2.0f * static_cast<float>(radius) + (odd ? 1.0f : 0.0f)));
    DrawCircle(RoundHalfAway(cx), RoundHalfAway(cy), diameter / 2, diameter & 1, nullptr);
}

void CDSBufferDC::Circle(POINT centre, int radius, int odd) {
    Circle(centre.x, centre.y, radius, odd);
}

void CDSBufferDC::Circle(DSPointF centre, int radius, int odd) {
    CircleF(centre.x, centre.y, radius, odd);
}

// ---- Pies --------------------------------------------------------------------------------------

void CDSBufferDC::PieByAngles(int cx, int cy, int r, float start, float end) {
    if (!m_attached) return;
    TransformPoint(&cx, &cy);
    if (r < 0) return;
    if (r == 0) {
        SetPixelRop(cx, cy, m_clrPen);
        return;
    }
    const float radius = static_cast<float>(r);
    const int sx = RoundHalfAway(radius * std::cos(start));
    const int sy = RoundHalfAway(-radius * std::sin(start));
    const int ex = RoundHalfAway(radius * std::cos(end));
    const int ey = RoundHalfAway(-radius * std::sin(end));
    const long long minX = start <= kPi && kPi <= end ? -r : std::min(sx, ex);
    const long long maxX = start <= 0 && 0 <= end ? r : std::max(sx, ex);
    const long long minY = start <= kHalfPi && kHalfPi <= end ? -r : std::min(sy, ey);
    const long long maxY = start <= kThreeHalvesPi && kThreeHalvesPi <= end ? r : std::max(sy, ey);
    const long long grow = static_cast<long long>(m_nPenWidth) + 1;
    const CircleBox box{cx + minX - grow, cy + minY - grow, cx + maxX + grow, cy + maxY + grow};
    MoveToDevice(cx, cy);
    LineTo(cx + sx, cy + sy);
    DrawCircle(cx, cy, r, 1, &box);
    MoveToDevice(cx + ex, cy + ey);
    LineTo(cx, cy);
}

void CDSBufferDC::PieByPoints(POINT centre, POINT first, POINT second) {
    if (!m_attached) return;
    int cx = centre.x, cy = centre.y, ax = first.x, ay = first.y, bx = second.x, by = second.y;
    TransformPoint(&cx, &cy);
    TransformPoint(&ax, &ay);
    TransformPoint(&bx, &by);
    const long long dx1 = static_cast<long long>(ax) - cx, dy1 = static_cast<long long>(ay) - cy;
    const long long dx2 = static_cast<long long>(bx) - cx, dy2 = static_cast<long long>(by) - cy;
    const int r =
        RoundHalfAway(static_cast<float>(std::sqrt(static_cast<double>(dx1 * dx1 + dy1 * dy1))));
    if (r < 0) return;
    if (r == 0) {
        SetPixelRop(cx, cy, m_clrPen);
        return;
    }
    const long long minX = dy1 > 0 || dy2 < 0 ? std::min(dx1, dx2) : -r;
    const long long maxX = dy1 < 0 || dy2 > 0 ? std::max(dx1, dx2) : r;
    const long long minY = dx1 < 0 || dx2 > 0 || dy1 > 0 ? std::min(dy1, dy2) : -r;
    const long long maxY = dx1 <= 0 && dx2 >= 0 && dy2 >= 0 ? r : std::max(dy1, dy2);
    const long long grow = static_cast<long long>(m_nPenWidth) + 1;
    const CircleBox box{cx + minX - grow, cy + minY - grow, cx + maxX + grow, cy + maxY + grow};
    MoveToDevice(cx, cy);
    LineTo(ax, ay);
    DrawCircle(cx, cy, r, 1, &box);
    MoveToDevice(bx, by);
    LineTo(cx, cy);
}

// ---- Bezier curves -----------------------------------------------------------------------------

void CDSBufferDC::DrawBezierSegment(DSPointF p0, DSPointF p1, DSPointF p2, DSPointF p3,
                                    const float* matrix, int depth, int* index, int* remaining) {
    const float c = p3.x - p0.x, d = p1.x - p0.x, e = p2.x - p0.x;
    bool flat;
    if (c == 0 && std::fabs(d) < 0.5f && std::fabs(e) <= 0.5f) {
        flat = true;
    } else {
        const float g = p3.y - p0.y;
        const float q1 = d / c, q2 = e / c;
        const float off1 = p1.y - (p0.y + q1 * g), off2 = p2.y - (p0.y + q2 * g);
        flat = std::fabs(off1) < 0.1f && std::fabs(off2) < 0.1f;
    }
    if (!flat && depth < kBezierMaxDepth) {
        const DSPointF l1 = Mid(p0, p1), h = Mid(p1, p2), r2 = Mid(p2, p3);
        const DSPointF l2 = Mid(l1, h), r1 = Mid(h, r2);
        const DSPointF m = Mid(l2, r1);
        DrawBezierSegment(p0, l1, l2, m, matrix, depth + 1, index, remaining);
        DrawBezierSegment(m, r1, r2, p3, matrix, depth + 1, index, remaining);
        return;
    }
    DSPointF a = p0, b = p3;
    if (matrix) {
        auto map = [matrix](DSPointF p) {
            float out[4];
            for (int i = 0; i < 4; ++i)
                out[i] = p.x * matrix[i] + p.y * matrix[4 + i] + matrix[12 + i];
            const float w = out[3] + 0.000001f;
            return DSPointF{out[0] / w, out[1] / w};
        };
        a = map(a);
        b = map(b);
        if (!Finite(a) || !Finite(b)) return;
    }
    DrawThinLine(RoundHalfAway(a.x), RoundHalfAway(a.y), RoundHalfAway(b.x), RoundHalfAway(b.y),
                 m_dash, index, remaining, m_clrPen, m_nBkMode, m_clrBk);
}

void CDSBufferDC::DrawBezierChain(const DSPointF* points, int count, bool transform,
                                  const float* matrix) {
    if (!m_attached || points == nullptr || count <= 3) return;
    int index = 0, remaining = 0;
    auto segment = [&](DSPointF p0, DSPointF p1, DSPointF p2, DSPointF p3) {
        DSPointF p[4] = {p0, p1, p2, p3};
        for (DSPointF& q : p) {
            if (transform) TransformPointF(&q.x, &q.y);
            if (!Finite(q)) return;  // a point float cannot place: the segment is left out
        }
        DrawBezierSegment(p[0], p[1], p[2], p[3], matrix, 0, &index, &remaining);
    };
    int i = 0;
    for (; i < count - 3; i += 3) segment(points[i], points[i + 1], points[i + 2], points[i + 3]);
    if (count == i + 3) segment(points[i], points[i + 1], points[i + 2], points[0]);
}

namespace {

std::vector<DSPointF> ToFloat(const POINT* points, int count) {
    std::vector<DSPointF> out;
    if (points == nullptr || count <= 3) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(DSPointF{static_cast<float>(points[i].x), static_cast<float>(points[i].y)});
    return out;
}

}  // namespace

void CDSBufferDC::PolyBezier(const POINT* points, int count, const float* matrix) {
    const std::vector<DSPointF> p = ToFloat(points, count);
    DrawBezierChain(p.empty() ? nullptr : p.data(), count, true, matrix);
}

void CDSBufferDC::PolyBezier(const DSPointF* points, int count, const float* matrix) {
    DrawBezierChain(points, count, true, matrix);
}

void CDSBufferDC::PolyBezierDevice(const POINT* points, int count, const float* matrix) {
    const std::vector<DSPointF> p = ToFloat(points, count);
    DrawBezierChain(p.empty() ? nullptr : p.data(), count, false, matrix);
}

void CDSBufferDC::PolyBezierDevice(const DSPointF* points, int count, const float* matrix) {
    DrawBezierChain(points, count, false, matrix);
}
