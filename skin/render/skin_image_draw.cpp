/*
 * Cuts a skin image into source blocks according to its mode and margins and places each in the
 * target rectangle. The sink overload of DrawSkinImage holds the layout rules; the CDSBufferDC
 * overload wraps the renderer in a RendererSink and hands over to it. DrawSkinImageToDC works out
 * its own layout for modes 0 to 3 and goes through BlitDib and StretchDib, which share Header32.
 * Nothing is kept between calls, and missing inputs or empty sizes draw nothing.
 */
#include "skin/render/skin_image_draw.h"

#include <algorithm>

#include "skin/render/ds_buffer_dc.h"

namespace skin {

namespace {

// Lives on the stack for one DrawSkinImage call and borrows the renderer; it neither owns nor
// frees it.
class RendererSink : public ImagePieceSink {
public:
    explicit RendererSink(CDSBufferDC* dc) : m_dc(dc) {}
    int DrawImageAt(int x, int y, int w, int h, const std::uint32_t* pixels, int sx, int sy, int sw,
                    int sh, int imageWidth, int imageHeight) override {
        return m_dc->DrawImageAt(x, y, w, h, pixels, sx, sy, sw, sh, imageWidth, imageHeight);
    }

private:
    CDSBufferDC* m_dc;
};

// `height` is passed as a positive row count; a negative biHeight is how GDI is told that the top
// row comes first, while biSizeImage keeps the positive height. A 30 x 20 image gives 30 * 20 * 4
// = 2400 bytes.
BITMAPINFO Header32(int width, int height, bool topDown) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * height * 4;
    return info;
}

}  // namespace

void DrawSkinImage(ImagePieceSink* sink, const std::uint32_t* px, const DSSkinImage* img, int left,
                   int top, int right, int bottom) {
    if (sink == nullptr || px == nullptr || img == nullptr) return;
    const int W = img->width, H = img->height, RW = right - left, RH = bottom - top;
    const int m1 = img->margin1, m2 = img->margin2, m3 = img->margin3, m4 = img->margin4;
    // The size at which unstretched parts are drawn, held to both the image and the target: an
    // image of 30 columns in a target of 20 uses 20.
    const int EW = std::min(W, RW), EH = std::min(H, RH);
    // Every mode draws through here, so the cases need not test for parts that a small target or
    // wide margins shrink to nothing or below.
    auto piece = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
        sink->DrawImageAt(x, y, w, h, px, sx, sy, sw, sh, W, H);
    };
    switch (img->mode) {
        case 0:
            piece(left, top, EW, EH, 0, 0, EW, EH);
            break;
        case 1:
            piece(left, top, RW, RH, 0, 0, W, H);
            break;
        case 2:
        case 5: {
            // Both caps are held to EW. With left 0, W 30, margins of 10 and a target 65 wide, L
            // is 10 and X2 is 55, which leaves a middle of 45.
            int L = std::min(m1, EW), X2 = right - std::min(m2, EW);
            piece(left, top, L, EH, 0, 0, L, EH);
            int middle = X2 - left - L;
            if (img->mode == 2) {
                piece(left + L, top, middle, EH, m1, 0, m2, EH);
            } else if (middle > 0) {
                int P = W - m1 - m2;
                // Steps by the source middle P and cuts the last tile. For P 10 and middle 45 the
                // widths are 10, 10, 10, 10 and 5; the P > 0 test stops margins that use up the
                // image from looping without progress.
                for (int k = 0; P > 0 && k * P < middle; ++k) {
                    int w = std::min(k * P + P, middle) - k * P;
                    piece(left + L + k * P, top, w, EH, m1, 0, w, EH);
                }
            }
            piece(X2, top, right - X2, EH, W - m2, 0, right - X2, EH);
            break;
        }
        case 3:
        case 6: {
            int T = std::min(m1, EH), Y2 = bottom - std::min(m2, EH);
            piece(left, top, EW, T, 0, 0, EW, T);
            int middle = Y2 - top - T;
            if (img->mode == 3) {
                piece(left, top + T, EW, middle, 0, m1, EW, m2);
            } else if (middle > 0) {
                int P = H - m1 - m2;
                for (int k = 0; P > 0 && k * P < middle; ++k) {
                    int h = std::min(k * P + P, middle) - k * P;
                    piece(left, top + T + k * P, EW, h, 0, m1, EW, h);
                }
            }
            piece(left, Y2, EW, bottom - Y2, 0, H - m2, EW, bottom - Y2);
            break;
        }
        case 4:
            // A zero size would never advance the loops below.
            if (W <= 0 || H <= 0) break;
            for (int y = 0; y < RH; y += H)
                for (int x = 0; x < RW; x += W) {
                    // Tiles at the right and bottom edges are cut, not squeezed: 16 columns across
                    // a target of 40 give 16, 16 and 8.
                    int w = std::min(RW, x + W) - x, h = std::min(RH, y + H) - y;
                    piece(left + x, top + y, w, h, 0, 0, w, h);
                }
            break;
        case 7: {
            // L, T, R and B are offsets inside the target. With W 30, side margins of 10 and a
            // target 100 wide, L is 10 and R is 90, so the 10 middle source columns stretch over
            // 80.
            int L = std::min(m1, EW), T = std::min(m2, EH);
            int R = RW - std::min(m3, EW), B = RH - std::min(m4, EH);
            int cw = W - m1 - m3, ch = H - m2 - m4;
            auto cell = [&](int dx0, int dx1, int dy0, int dy1, int sx, int sw, int sy, int sh) {
                piece(left + dx0, top + dy0, dx1 - dx0, dy1 - dy0, sx, sy, sw, sh);
            };
            cell(L, R, T, B, m1, cw, m2, ch);
            cell(0, L, T, B, 0, m1, m2, ch);
            cell(L, R, 0, T, m1, cw, 0, m2);
            cell(R, RW, T, B, W - m3, m3, m2, ch);
            cell(L, R, B, RH, m1, cw, H - m4, m4);
            cell(0, L, 0, T, 0, m1, 0, m2);
            cell(0, L, B, RH, 0, m1, H - m4, m4);
            cell(R, RW, 0, T, W - m3, m3, 0, m2);
            cell(R, RW, B, RH, W - m3, m3, H - m4, m4);
            break;
        }
        default:
            break;
    }
}

void DrawSkinImage(CDSBufferDC* dc, const std::uint32_t* pixels, const DSSkinImage* img, int left,
                   int top, int right, int bottom) {
    if (dc == nullptr) return;
    RendererSink sink(dc);
    DrawSkinImage(&sink, pixels, img, left, top, right, bottom);
}

void DrawSkinImageToDC(HDC dc, const std::uint32_t* px, const DSSkinImage* img, int left, int top,
                       int right, int bottom) {
    if (dc == nullptr || px == nullptr || img == nullptr) return;
    const int W = img->width, H = img->height, RW = right - left, RH = bottom - top;
    const int m1 = img->margin1, m2 = img->margin2;
    const int EW = std::min(W, RW), EH = std::min(H, RH);
    switch (img->mode) {
        case 0:
            BlitDib(dc, left, top, EW, EH, px, W, H, 0, 0, true);
            break;
        case 1:
            StretchDib(dc, left, top, RW, RH, px, W, H, 0, 0, W, H, true);
            break;
        case 2:
            BlitDib(dc, left, top, m1, H, px, W, H, 0, 0, true);
            StretchDib(dc, left + m1, top, RW - m1 - m2, H, px, W, H, m1, 0, W - m1 - m2, H, true);
            BlitDib(dc, right - m2, top, m2, H, px, W, H, W - m2, 0, true);
            break;
        case 3: {
            int T = std::min(m1, EH), Bh = std::min(m2, EH);
            // The source row counts from the bottom of the image, so the top band starts at H - m1
            // and the bottom band at 0. With H 30, m1 8 and m2 6 the three bands start at rows 22,
            // 6 and 0.
            BlitDib(dc, left, top, EW, T, px, W, H, 0, H - m1, true);
            StretchDib(dc, left, top + T, EW, RH - T - Bh, px, W, H, 0, m2, W, H - m1 - m2, true);
            BlitDib(dc, left, bottom - Bh, EW, Bh, px, W, H, 0, 0, true);
            break;
        }
        default:
            break;
    }
}

int BlitDib(HDC dc, int xDest, int yDest, int cx, int cy, const std::uint32_t* pixels, int width,
            int height, int xSrc, int ySrc, bool topDown) {
    if (dc == nullptr || pixels == nullptr || width <= 0 || height <= 0 || cx <= 0 || cy <= 0)
        return 0;
    BITMAPINFO info = Header32(width, height, topDown);
    return SetDIBitsToDevice(dc, xDest, yDest, cx, cy, xSrc, ySrc, 0, height, pixels, &info,
                             DIB_RGB_COLORS);
}

int StretchDib(HDC dc, int xDest, int yDest, int cxDest, int cyDest, const std::uint32_t* pixels,
               int width, int height, int xSrc, int ySrc, int cxSrc, int cySrc, bool topDown) {
    if (dc == nullptr || pixels == nullptr || width <= 0 || height <= 0 || cxDest <= 0 ||
        cyDest <= 0 || cxSrc <= 0 || cySrc <= 0)
        return 0;
    BITMAPINFO info = Header32(width, height, topDown);
    return StretchDIBits(dc, xDest, yDest, cxDest, cyDest, xSrc, ySrc, cxSrc, cySrc, pixels, &info,
                         DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace skin
