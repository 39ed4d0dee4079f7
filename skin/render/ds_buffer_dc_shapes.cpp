// CDSBufferDC: pens and dash styles, the fills, the two-coloured frame, the dirty rectangle, the
// clip tests and the logical (integer, float, point and rectangle) forms of the primitives.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "skin/engine/pixel_ops.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

// The stock dash patterns of pen styles 0-5: runs alternately drawn and skipped.
constexpr int kStockDashes[6][6] = {{100},    {8, 2}, {2, 2}, {8, 2, 2, 2}, {8, 2, 2, 2, 2, 2},
                                    {0, 1000}};
constexpr int kStockDashCounts[6] = {1, 2, 2, 4, 6, 2};

int Span(int from, int to) {
    const long long n = static_cast<long long>(to) - from;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

}  // namespace

// ---- Pens --------------------------------------------------------------------------------------

void CDSBufferDC::LoadStockDashes(int style) {
    SetDashPattern(kStockDashCounts[style], kStockDashes[style]);
}

int CDSBufferDC::SetPenStyle(int style) {
    const int next = style & 15;
    const int previous = m_nPenStyle;
    if (next == previous) return previous;
    m_nPenStyle = next;
    if (next <= 5) LoadStockDashes(next);
    return previous;
}

void CDSBufferDC::SetPen(int style, int width, std::uint32_t colour) {
    const int next = style & 7;
    if (next <= 5 && next != m_nPenStyle) LoadStockDashes(next);
    m_nPenStyle = next;
    m_nPenWidth = width;
    m_clrPen = colour;
}

int CDSBufferDC::SetUserDashPattern(const int* pattern, int count) {
    if (pattern == nullptr || count <= 0) return 0;
    m_nPenStyle = 7;
    SetDashPattern(count, pattern);
    return 1;
}

// ---- Fills -------------------------------------------------------------------------------------

void CDSBufferDC::Clear(std::uint32_t colour) {
    if (!m_attached || m_pixels == nullptr) return;
    skin::FillPixels(m_pixels, 0, 0, m_width, m_height, nullptr, colour, m_height, m_width);
}

void CDSBufferDC::FillBlock(int x, int y, int cx, int cy, std::uint32_t colour) {
    if (!m_attached || m_pixels == nullptr) return;
    skin::FillPixels(m_pixels, x, y, cx, cy, nullptr, colour, m_height, m_width);
}

void CDSBufferDC::FillRectDevice(int left, int top, int right, int bottom, std::uint32_t colour) {
    if (!m_attached || m_pixels == nullptr) return;
    const RECT clip{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom};
    skin::FillPixels(m_pixels, left, top, Span(left, right), Span(top, bottom), &clip, colour,
                     m_height, m_width);
}

void CDSBufferDC::FillRect(int left, int top, int right, int bottom, std::uint32_t colour) {
    TransformPoint(&left, &top);
    TransformPoint(&right, &bottom);
    FillRectDevice(left, top, right, bottom, colour);
}

void CDSBufferDC::FillRectF(float left, float top, float right, float bottom,
                            std::uint32_t colour) {
    TransformPointF(&left, &top);
    TransformPointF(&right, &bottom);
    FillRectDevice(RoundHalfAway(left), RoundHalfAway(top), RoundHalfAway(right),
                   RoundHalfAway(bottom), colour);
}

void CDSBufferDC::FillRect(POINT a, POINT b, std::uint32_t colour) {
    FillRect(a.x, a.y, b.x, b.y, colour);
}

void CDSBufferDC::FillRect(DSPointF a, DSPointF b, std::uint32_t colour) {
    FillRectF(a.x, a.y, b.x, b.y, colour);
}

void CDSBufferDC::FillRect(const DSRectF& r, std::uint32_t colour) {
    FillRectF(r.left, r.top, r.right, r.bottom, colour);
}

// ---- Two-coloured frame ------------------------------------------------------------------------

void CDSBufferDC::Draw3dFrame(int left, int top, int right, int bottom, std::uint32_t colourBR,
                              std::uint32_t colourTL, int mode, int width) {
    if (!m_attached || width <= 0 || left == right || top == bottom) return;
    const std::uint32_t savedColour = m_clrPen;
    const int savedWidth = m_nPenWidth;
    m_nPenWidth = width;
    if (mode == 1)
        std::swap(colourTL, colourBR);
    else if (mode != 0)
        colourTL = colourBR = 0;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (width == 1) {
        m_clrPen = colourTL;
        MoveToDevice(left, bottom - 1);
        LineTo(left, top);
        LineTo(right, top);
        m_clrPen = colourBR;
        MoveToDevice(right - 1, top);
        LineTo(right - 1, bottom - 1);
        LineTo(left - 1, bottom - 1);
    } else {
        const int h = width / 2;
        const int innerLeft = left + width - h - 1, innerTop = top + width - h - 1;
        const int outerRight = right + width - h - 1;
        if (innerLeft < right - h - 1 && top + width - h < bottom - h) {
            m_clrPen = colourTL;
            MoveToDevice(left - h, top);
            LineTo(outerRight, top);
            MoveToDevice(left, bottom + width - h - 2);
            LineTo(left, innerTop);
            m_clrPen = colourBR;
            MoveToDevice(right - 1, top + width - h);
            LineTo(right - 1, bottom - h - 1);
            MoveToDevice(outerRight - 1, bottom - 1);
            LineTo(innerLeft, bottom - 1);
        } else {
            // Too small to be hollow: a solid block, top-left colour above and left of the
            // inner edges.
            const int x0 = ClampX(left - h), xInner = ClampX(innerLeft), x1 = ClampX(outerRight);
            const int y0 = ClampY(top - h), yInner = ClampY(innerTop);
            const int y1 = ClampY(bottom + width - h - 1);
            for (int y = y0; y < yInner; ++y)
                for (int x = x0; x < x1; ++x) SetPixelRop(x, y, colourTL);
            for (int y = yInner; y < y1; ++y) {
                for (int x = x0; x < xInner; ++x) SetPixelRop(x, y, colourTL);
                for (int x = xInner; x < x1; ++x) SetPixelRop(x, y, colourBR);
            }
        }
    }
    m_nPenWidth = savedWidth;
    m_clrPen = savedColour;
}

void CDSBufferDC::DrawFrame(int left, int top, int right, int bottom, std::uint32_t colourBR,
                            std::uint32_t colourTL, int mode, int width) {
    TransformPoint(&left, &top);
    TransformPoint(&right, &bottom);
    Draw3dFrame(left, top, right, bottom, colourBR, colourTL, mode, width);
}

void CDSBufferDC::DrawFrameF(float left, float top, float right, float bottom,
                             std::uint32_t colourBR, std::uint32_t colourTL, int mode, int width) {
    TransformPointF(&left, &top);
    TransformPointF(&right, &bottom);
    Draw3dFrame(RoundHalfAway(left), RoundHalfAway(top), RoundHalfAway(right),
                RoundHalfAway(bottom), colourBR, colourTL, mode, width);
}

void CDSBufferDC::DrawFrame(const RECT& r, std::uint32_t colourBR, std::uint32_t colourTL, int mode,
                            int width) {
    DrawFrame(r.left, r.top, r.right, r.bottom, colourBR, colourTL, mode, width);
}

void CDSBufferDC::DrawFrame(const DSRectF& r, std::uint32_t colourBR, std::uint32_t colourTL,
                            int mode, int width) {
    DrawFrameF(r.left, r.top, r.right, r.bottom, colourBR, colourTL, mode, width);
}

// ---- Dirty rectangle ---------------------------------------------------------------------------

void CDSBufferDC::SetDirtyRect(const RECT* rect) {
    if (rect == nullptr) {
        m_dirtyLeft = m_dirtyTop = m_dirtyRight = m_dirtyBottom = 0;
        return;
    }
    m_dirtyLeft = ClampX(rect->left);
    m_dirtyRight = ClampX(rect->right);
    m_dirtyTop = ClampY(rect->top);
    m_dirtyBottom = ClampY(rect->bottom);
}

void CDSBufferDC::AddDirtyRect(const RECT& r) {
    m_dirtyLeft = ClampX(std::min<int>(m_dirtyLeft, r.left));
    m_dirtyRight = ClampX(std::max<int>(m_dirtyRight, r.right));
    m_dirtyTop = ClampY(std::min<int>(m_dirtyTop, r.top));
    m_dirtyBottom = ClampY(std::max<int>(m_dirtyBottom, r.bottom));
}

void CDSBufferDC::GetDirtyRect(RECT* out) const {
    if (out) *out = RECT{m_dirtyLeft, m_dirtyTop, m_dirtyRight, m_dirtyBottom};
}

// ---- Coordinates and clip tests ----------------------------------------------------------------

void CDSBufferDC::TransformPointF(float* x, float* y) const {
    if (x) *x = ScaleValue(*x) + m_originX;
    if (y) *y = ScaleValue(*y) + m_originY;
}

int CDSBufferDC::PtInClip(int x, int y) const {
    return x >= m_clipLeft && x < m_clipRight && y >= m_clipTop && y < m_clipBottom ? 1 : 0;
}

int CDSBufferDC::RectIntersectsClip(const RECT& r) const {
    return r.left < m_clipRight && m_clipLeft < r.right && r.top < m_clipBottom &&
                   m_clipTop < r.bottom
               ? 1
               : 0;
}

int CDSBufferDC::ClampX(int x) const { return std::clamp(x, m_clipLeft, m_clipRight); }

int CDSBufferDC::ClampY(int y) const { return std::clamp(y, m_clipTop, m_clipBottom); }

// ---- Logical forms -----------------------------------------------------------------------------

int CDSBufferDC::SetPixel(int x, int y, std::uint32_t colour) {
    TransformPoint(&x, &y);
    return SetPixelRop(x, y, colour);
}

int CDSBufferDC::SetPixelF(float x, float y, std::uint32_t colour) {
    TransformPointF(&x, &y);
    return SetPixelRop(RoundHalfAway(x), RoundHalfAway(y), colour);
}

int CDSBufferDC::SetPixel(POINT p, std::uint32_t colour) { return SetPixel(p.x, p.y, colour); }

int CDSBufferDC::SetPixel(DSPointF p, std::uint32_t colour) { return SetPixelF(p.x, p.y, colour); }

void CDSBufferDC::MoveToDevice(int x, int y) {
    m_curX = x;
    m_curY = y;
}

void CDSBufferDC::MoveToF(float x, float y) {
    TransformPointF(&x, &y);
    MoveToDevice(RoundHalfAway(x), RoundHalfAway(y));
}

void CDSBufferDC::MoveTo(DSPointF p) { MoveToF(p.x, p.y); }

int CDSBufferDC::LineToLogical(int x, int y) {
    TransformPoint(&x, &y);
    return LineTo(x, y);
}

int CDSBufferDC::LineToF(float x, float y) {
    TransformPointF(&x, &y);
    return LineTo(RoundHalfAway(x), RoundHalfAway(y));
}

int CDSBufferDC::LineTo(POINT p) { return LineToLogical(p.x, p.y); }

int CDSBufferDC::LineTo(DSPointF p) { return LineToF(p.x, p.y); }

void CDSBufferDC::RectangleF(float left, float top, float right, float bottom) {
    TransformPointF(&left, &top);
    TransformPointF(&right, &bottom);
    Rectangle(RoundHalfAway(left), RoundHalfAway(top), RoundHalfAway(right), RoundHalfAway(bottom));
}

void CDSBufferDC::Rectangle(POINT a, POINT b) { DrawRectTransformed(RECT{a.x, a.y, b.x, b.y}); }

void CDSBufferDC::Rectangle(const RECT& r) { DrawRectTransformed(r); }

void CDSBufferDC::Rectangle(DSPointF a, DSPointF b) { RectangleF(a.x, a.y, b.x, b.y); }

void CDSBufferDC::Rectangle(const DSRectF& r) { RectangleF(r.left, r.top, r.right, r.bottom); }
