// CDSBufferDC: the drawing surface of every skinned window. It draws into a caller-owned block of
// 32-bit pixels (blue in the lowest byte, rows top-down, no gaps) with its own rasteriser, its
// own per-pixel raster operations and alpha composition; GDI only lays text out into a private
// scratch bitmap. A renderer is made per paint on the stack; it never owns the pixel block.
//
// Nothing is ever written outside the attached block or the clip rectangle. Drawing while
// detached does nothing and returns 0.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

// A point and a rectangle in logical coordinates given as floats.
struct DSPointF {
    float x, y;
};
struct DSRectF {
    float left, top, right, bottom;
};

class CDSBufferDC {
public:
    CDSBufferDC();
    virtual ~CDSBufferDC();
    CDSBufferDC(const CDSBufferDC&) = delete;
    CDSBufferDC& operator=(const CDSBufferDC&) = delete;

    // 0 when a block is attached already; else attaches it: clip = the whole block, identity
    // transform. 1.
    int AttachBuffer(int height, int width, std::uint32_t* pixels);
    // Detaches (freeing the text surface) and returns the block; null when detached.
    std::uint32_t* Release();
    bool IsAttached() const { return m_attached != 0; }

    // Null: the whole block; else the rectangle, normalised and cut to the block.
    void SetClipRect(const RECT* rect);
    RECT GetClipRect() const { return RECT{m_clipLeft, m_clipTop, m_clipRight, m_clipBottom}; }

    void SetOrigin(float x, float y) { m_originX = x, m_originY = y; }
    void SetScale(float scale) { m_scale = scale; }
    float ScaleValue(float value) const;
    void TransformPoint(int* x, int* y) const;

    // Writes colour c at (x, y) through the raster operation; 0 outside the clip rectangle or
    // for an operation outside 1-16.
    int SetPixelRop(int x, int y, std::uint32_t c);

    void MoveTo(POINT p);
    // A line from the current point to (x, y) (buffer coordinates), end point left out.
    int LineTo(int x, int y);
    void DrawRectTransformed(const RECT& r);
    void Draw3dRect(const RECT& r, std::uint32_t topLeftColour, std::uint32_t bottomRightColour);
    void FillRect(RECT r, std::uint32_t colour);

    HFONT SelectFont(HFONT font);
    SIZE GetTextExtent(const char* text, int length);
    // Returns the drawn text height, 0 when nothing was drawn.
    int DrawText(const char* text, int length, const RECT* rect, UINT format, BOOL fillFirst);
    int DrawImageAt(int x, int y, int w, int h, const std::uint32_t* pixels, int sx, int sy, int sw,
                    int sh, int imageWidth, int imageHeight);

    void SetDashPattern(int count, const int* lengths);
    // Steps the dash state one pixel; 1 when the pixel falls in a gap.
    static int AdvanceDash(const int* pattern, int count, int* index, int* remaining);

    // ---- Pens ------------------------------------------------------------------------------
    // Keeps the low four bits; styles 0-5 load their stock dash pattern (6 and 8-15 keep the
    // pattern). The previous style; nothing changes when the style is the current one.
    int SetPenStyle(int style);
    int GetPenStyle() const { return m_nPenStyle; }
    // Style (low three bits; 0-5 load their stock pattern when the style changes), width and
    // colour at once.
    void SetPen(int style, int width, std::uint32_t colour);
    // Style 7 with a copy of the caller's runs: 1; 0 and no change for no pattern or count <= 0.
    int SetUserDashPattern(const int* pattern, int count);
    const std::vector<int>& GetDashPattern() const { return m_dash; }

    // ---- Fills (the colour word written unchanged, alpha included) ---------------------------
    // The whole block, whatever the clip rectangle.
    void Clear(std::uint32_t colour);
    // (x, y, cx, cy) in device pixels, cut to the block only.
    void FillBlock(int x, int y, int cx, int cy, std::uint32_t colour);
    // Device rectangle, cut to the clip rectangle; nothing when inverted.
    void FillRectDevice(int left, int top, int right, int bottom, std::uint32_t colour);
    // Logical forms of FillRectDevice.
    void FillRect(int left, int top, int right, int bottom, std::uint32_t colour);
    void FillRectF(float left, float top, float right, float bottom, std::uint32_t colour);
    void FillRect(POINT a, POINT b, std::uint32_t colour);
    void FillRect(DSPointF a, DSPointF b, std::uint32_t colour);
    void FillRect(const DSRectF& r, std::uint32_t colour);

    // ---- Two-coloured frame ------------------------------------------------------------------
    // Device form: top and left edges in colourTL, right and bottom in colourBR, `width` pixels
    // wide (mode 0 as given, 1 swapped, else both 0). A frame too small to be hollow comes out
    // as a solid block. Pen width and colour are left as they were.
    void Draw3dFrame(int left, int top, int right, int bottom, std::uint32_t colourBR,
                     std::uint32_t colourTL, int mode, int width);
    // Logical forms.
    void DrawFrame(int left, int top, int right, int bottom, std::uint32_t colourBR,
                   std::uint32_t colourTL, int mode, int width);
    void DrawFrameF(float left, float top, float right, float bottom, std::uint32_t colourBR,
                    std::uint32_t colourTL, int mode, int width);
    void DrawFrame(const RECT& r, std::uint32_t colourBR, std::uint32_t colourTL, int mode,
                   int width);
    void DrawFrame(const DSRectF& r, std::uint32_t colourBR, std::uint32_t colourTL, int mode,
                   int width);

    // ---- Dirty rectangle (kept for the caller; no drawing changes it) ------------------------
    // Null empties it; else the rectangle clamped to the clip rectangle.
    void SetDirtyRect(const RECT* rect);
    // The union with `r`, clamped; an empty dirty rectangle joins as (0, 0, 0, 0).
    void AddDirtyRect(const RECT& r);
    void GetDirtyRect(RECT* out) const;

    // ---- Coordinates and clip tests ----------------------------------------------------------
    // The logical point scaled and moved by the origin, not rounded.
    void TransformPointF(float* x, float* y) const;
    int PtInClip(int x, int y) const;
    int RectIntersectsClip(const RECT& r) const;
    // Clamped to [clip left, clip right] / [clip top, clip bottom], the far bounds included.
    int ClampX(int x) const;
    int ClampY(int y) const;
    // v + 0.5 truncated for v >= 0, v - 0.5 truncated below 0.
    static int RoundHalfAway(float value);

    // ---- Logical forms of the point, line and rectangle primitives ---------------------------
    int SetPixel(int x, int y, std::uint32_t colour);
    int SetPixelF(float x, float y, std::uint32_t colour);
    int SetPixel(POINT p, std::uint32_t colour);
    int SetPixel(DSPointF p, std::uint32_t colour);
    // The current point in device coordinates, untransformed.
    void MoveToDevice(int x, int y);
    void MoveToF(float x, float y);
    void MoveTo(DSPointF p);
    int LineToLogical(int x, int y);
    int LineToF(float x, float y);
    int LineTo(POINT p);
    int LineTo(DSPointF p);
    // Device form: the outline with the pen (and the fill with brush style 2).
    void Rectangle(int left, int top, int right, int bottom);
    void RectangleF(float left, float top, float right, float bottom);
    void Rectangle(POINT a, POINT b);
    void Rectangle(const RECT& r);
    void Rectangle(DSPointF a, DSPointF b);
    void Rectangle(const DSRectF& r);

    // ---- Circles and pies ---------------------------------------------------------------------
    // A midpoint circle of radius r around (cx, cy): 2r + 1 pixels across with `odd`, else 2r
    // (its right and bottom halves one pixel nearer the centre). The outline follows the dash
    // pattern and the background mode; brush style 2 fills its rows.
    void CircleDevice(int cx, int cy, int r, int odd);
    // Logical forms: the centre transformed, the diameter 2r (+1 when odd) scaled.
    void Circle(int cx, int cy, int radius, int odd);
    void CircleF(float cx, float cy, int radius, int odd);
    void Circle(POINT centre, int radius, int odd);
    void Circle(DSPointF centre, int radius, int odd);
    // Two radii and the part of the circle inside the arc's box. Angles in radians, growing
    // counter-clockwise on the screen; the radius is not scaled.
    void PieByAngles(int cx, int cy, int radius, float startAngle, float endAngle);
    // The radius is the distance to the first end point.
    void PieByPoints(POINT centre, POINT first, POINT second);

    // ---- Bezier curves ------------------------------------------------------------------------
    // Chains of cubic segments (points 0-3, 3-6, ...; three points left over close the chain
    // back to point 0), halved until flat and drawn as one-pixel lines whose dashes run on
    // across the pieces. The logical forms transform every point; a matrix (16 floats, row
    // vector times matrix, then divided by w) maps the pieces' end points; a null matrix is
    // the form without one. Fewer than four points draw nothing.
    void PolyBezier(const POINT* points, int count, const float* matrix = nullptr);
    void PolyBezier(const DSPointF* points, int count, const float* matrix = nullptr);
    void PolyBezierDevice(const POINT* points, int count, const float* matrix = nullptr);
    void PolyBezierDevice(const DSPointF* points, int count, const float* matrix = nullptr);

    int GetTextAngleClass() const { return m_textAngleClass; }
    std::uint32_t* GetPixels() const { return m_pixels; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Set directly by painting code between calls.
    int m_nPenWidth = 1;
    std::uint32_t m_clrPen = 0xFF000000;
    int m_nRop = 13;
    int m_nBkMode = 1;  // 1 transparent, 2 opaque
    std::uint32_t m_clrBk = 0xFF000000;
    int m_nFillStyle = 1;  // 1 hollow, 2 solid
    std::uint32_t m_clrFill = 0xFF000000;
    std::uint32_t m_clrText = 0xFF000000;

private:
    // The stock dash pattern of pen style 0-5.
    void LoadStockDashes(int style);
    void DrawThinLine(int x0, int y0, int x1, int y1);
    // The one-pixel line with a dash state carried in and out (a remaining length of 0 starts
    // the run of the entry at *index).
    void DrawThinLine(int x0, int y0, int x1, int y1, const std::vector<int>& pattern, int* index,
                      int* remaining, std::uint32_t pen, int bkMode, std::uint32_t bk);
    struct CircleBox;
    void DrawCircle(int cx, int cy, int r, int odd, const CircleBox* box);
    void FillCircleRow(int y, int x0, int x1);
    void DrawBezierSegment(DSPointF p0, DSPointF p1, DSPointF p2, DSPointF p3, const float* matrix,
                           int depth, int* index, int* remaining);
    void DrawBezierChain(const DSPointF* points, int count, bool transform, const float* matrix);
    struct WideLine;
    void DrawWideLine(int x0, int y0, int x1, int y1);
    void DrawWideRun(const WideLine& line, long long a, long long b, bool on);
    void DrawWideFrame(const POINT* path);
    bool EnsureTextSurface(int width, int height);
    void FreeTextSurface();

    int m_attached = 0;
    std::uint32_t* m_pixels = nullptr;
    int m_width = 0, m_height = 0;
    int m_clipLeft = 0, m_clipTop = 0, m_clipRight = 0, m_clipBottom = 0;
    int m_dirtyLeft = 0, m_dirtyTop = 0, m_dirtyRight = 0, m_dirtyBottom = 0;
    float m_originX = 0, m_originY = 0, m_scale = 1.0f;
    int m_nPenStyle = 0;
    std::vector<int> m_dash;
    int m_curX = 0, m_curY = 0;
    HFONT m_font = nullptr;
    int m_textAngleClass = 0;
    float m_sin = 0, m_cos = 1.0f;
    HDC m_textDC = nullptr;
    HBITMAP m_textBitmap = nullptr, m_textOldBitmap = nullptr;
    std::uint32_t* m_textBits = nullptr;
    int m_textWidth = 0, m_textHeight = 0;
};
