#include "skin/extended/dib_output.h"

#include <algorithm>

namespace skin {

namespace {

// The most a horizontal strip reaches to the right: two screens' widths.
constexpr int kStripReach = 3840;

BITMAPINFO BottomUpHeader(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * height * 4;
    return info;
}

}  // namespace

int BlitDibToRect(HDC dc, int left, int top, int right, int bottom, const std::uint32_t* pixels,
                  int width, int height, bool topDown) {
    return BlitDib(dc, left, top, right - left, bottom - top, pixels, width, height, 0, 0, topDown);
}

int BlitDibRectToRect(HDC dc, int left, int top, int right, int bottom, int xSrc, int ySrc,
                      const std::uint32_t* pixels, int width, int height, bool topDown) {
    return BlitDib(dc, left, top, right - left, bottom - top, pixels, width, height, xSrc, ySrc,
                   topDown);
}

int StretchDibRect(HDC dc, const RECT& dest, const RECT& src, const std::uint32_t* pixels,
                   int width, int height, bool topDown) {
    return StretchDib(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
                      pixels, width, height, src.left, src.top, src.right - src.left,
                      src.bottom - src.top, topDown);
}

int StretchDibToRect(HDC dc, const RECT& dest, const std::uint32_t* pixels, int width, int height,
                     bool topDown) {
    return StretchDib(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
                      pixels, width, height, 0, 0, width, height, topDown);
}

HBITMAP CreateDibBitmap(HDC dc, const std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info = BottomUpHeader(width, height);
    return CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, pixels, &info, DIB_RGB_COLORS);
}

int ReadBitmapPixels(HDC dc, HBITMAP bitmap, int width, int lines, std::uint32_t* target) {
    if (bitmap == nullptr || target == nullptr || width <= 0 || lines <= 0) return 0;
    BITMAPINFO info = BottomUpHeader(width, lines);
    return GetDIBits(dc, bitmap, 0, static_cast<UINT>(lines), target, &info, DIB_RGB_COLORS) > 0
               ? 1
               : 0;
}

void DrawDibImage(HDC dc, const std::uint32_t* px, const DSSkinImage* info, int L, int T, int R,
                  int B, bool topDown) {
    if (dc == nullptr || px == nullptr || info == nullptr) return;
    const int W = info->width, H = info->height;
    const int m1 = info->margin1, m2 = info->margin2, m3 = info->margin3;
    const int w = std::min(W, R - L), h = std::min(H, B - T);
    switch (info->mode) {
        case 0:
            BlitDib(dc, L, T, w, h, px, W, H, 0, 0, topDown);
            break;
        case 1:
            StretchDibToRect(dc, RECT{L, T, R, B}, px, W, H, topDown);
            break;
        case 2:
            BlitDib(dc, L, T, m1, H, px, W, H, 0, 0, topDown);
            StretchDib(dc, L + m1, T, (R - L) - m1 - m3, H, px, W, H, m1, 0, W - m1 - m2, H,
                       topDown);
            BlitDib(dc, R - m2, T, m2, H, px, W, H, W - m2, 0, topDown);
            break;
        case 3: {
            const int t = std::min(m1, h), b = std::min(m2, h);
            BlitDibRectToRect(dc, L, T, L + w, T + t, 0, H - m1, px, W, H, topDown);
            StretchDibRect(dc, RECT{L, T + t, L + w, B - b}, RECT{0, m2, W, H - m1}, px, W, H,
                           topDown);
            BlitDibRectToRect(dc, L, B - b, L + w, B, 0, 0, px, W, H, topDown);
            break;
        }
        default:
            break;
    }
}

void DrawDibImageAt(HDC dc, const std::uint32_t* pixels, const DSSkinImage* info, int left, int top,
                    int width, int height, bool topDown) {
    DrawDibImage(dc, pixels, info, left, top, left + width, top + height, topDown);
}

void DrawDibThreePart(HDC dc, const DibStrip& s, int L, int T, int R, int B, bool vertical,
                      bool topDown, int kind, bool bottomAdjust) {
    if (dc == nullptr || s.pixels == nullptr || s.width <= 0 || s.height <= 0) return;
    const int sw = s.width, sh = s.height, dw = R - L, dh = B - T, d = s.first, e = s.second;
    auto piece = [&](bool stretch, int x, int y, int w, int h, int sx, int sy, int cw, int ch) {
        if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return;
        if (stretch)
            StretchDib(dc, x, y, w, h, s.pixels, s.blockWidth, s.blockHeight, s.sourceX + sx,
                       s.sourceY + sy, cw, ch, topDown);
        else
            BlitDib(dc, x, y, std::min(w, cw), std::min(h, ch), s.pixels, s.blockWidth,
                    s.blockHeight, s.sourceX + sx, s.sourceY + sy, topDown);
    };
    if (vertical) {
        const bool stretch = kind == 1 || (kind != 2 && sw != dw);
        const int mh = sh - d - e;
        if (mh > 0)
            for (int y = T; y < B; y += mh) {
                const int ph = std::min(mh, B - y);
                piece(stretch, L, y, dw, ph, 0, sh - d - ph, sw, ph);
            }
        const int top = std::min(d, dh / 2), bottom = std::min(e, dh / 2);
        piece(stretch, L, T, dw, top, 0, sh - d, sw, top);
        int y = B - bottom;
        if (!stretch && bottomAdjust && mh > 0 && (dh % mh) % 2 == 1) ++y;
        piece(stretch, L, y, dw, bottom, 0, 0, sw, bottom);
        return;
    }
    const bool stretch = kind == 1 || (kind != 2 && sh != dh);
    const int mw = sw - d - e;
    if (mw > 0)
        for (int x = L; x < R && x < kStripReach; x += mw) {
            const int pw = std::min(mw, R - x - 1) + 1;  // one pixel over the next piece
            piece(stretch, x, T, pw, dh, d, 0, pw, sh);
        }
    const int left = std::min(d, dw - 3);
    piece(stretch, L, T, left, dh, 0, 0, stretch ? std::min(d, sw - 3) : left, sh);
    const int right = std::min(e, dw - 3);
    piece(stretch, R - right, T, right, dh, sw - right, 0, right, sh);
}

void DrawDibThreePart(HDC dc, const std::uint32_t* pixels, int width, int height, int first,
                      int second, int left, int top, int right, int bottom, bool vertical,
                      bool topDown, int kind, bool bottomAdjust) {
    DibStrip strip{pixels, width, height, 0, 0, width, height, first, second};
    DrawDibThreePart(dc, strip, left, top, right, bottom, vertical, topDown, kind, bottomAdjust);
}

void DrawDibTiledUp(HDC dc, const std::uint32_t* px, int width, int lines, int split, int L, int T,
                    int R, int B, bool on, bool topDown, bool on2) {
    if (!on || !on2 || dc == nullptr || px == nullptr || width <= 0 || lines <= 0) return;
    split = std::clamp(split, 0, lines);
    const int w = std::min(width, R - L);
    const int base = std::min(split, B - T);
    BlitDib(dc, L, B - base, w, base, px, width, lines, 0, 0, topDown);
    const int upper = lines - split;
    if (upper <= 0) return;
    for (int y = B - base; y > T;) {
        const int ph = std::min(upper, y - T);
        y -= ph;
        BlitDib(dc, L, y, w, ph, px, width, lines, 0, split, topDown);
    }
}

void TileDib(HDC dc, const std::uint32_t* px, int width, int lines, int left, int top, int end,
             bool vertical, bool topDown) {
    if (dc == nullptr || px == nullptr || width <= 0 || lines <= 0) return;
    if (vertical) {
        for (int y = top; y < end; y += lines)
            BlitDib(dc, left, y, width, std::min(lines, end - y), px, width, lines, 0, 0, topDown);
    } else {
        for (int x = left; x < end; x += width)
            BlitDib(dc, x, top, std::min(width, end - x), lines, px, width, lines, 0, 0, topDown);
    }
}

int TileDibHorizontally(HDC dc, const RECT& dest, const std::uint32_t* px, int width, int height,
                        const RECT& src) {
    if (dc == nullptr || px == nullptr) return 0;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    // An empty source would repeat without end (or divide by zero): refused like one outside.
    if (sw <= 0 || sh <= 0 || src.left < 0 || src.top < 0 || src.right > width ||
        src.bottom > height)
        return 0;
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    if (dw <= 0 || dh <= 0) return 1;
    const int copies = dw / sw;
    const int ySrc = height - src.bottom;  // GDI counts source rows from the bottom
    for (int i = 0; i < copies; ++i)
        StretchDib(dc, dest.left + i * sw, dest.top, sw, dh, px, width, height, src.left, ySrc, sw,
                   sh, true);
    const int rest = dw - copies * sw;
    if (rest > 0) {
        const int rows = std::min(dh, sh);
        StretchDib(dc, dest.left + copies * sw, dest.top, rest, dh, px, width, height, src.left,
                   height - (src.top + rows), rest, rows, true);
    }
    return 1;
}

}  // namespace skin
