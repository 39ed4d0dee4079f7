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
    void DrawThinLine(int x0, int y0, int x1, int y1);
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
