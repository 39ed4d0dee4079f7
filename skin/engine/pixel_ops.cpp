#include "skin/engine/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "skin/engine/alpha_table.h"
#include "skin/engine/pixel_kernels.h"
#include "skin/engine/span_form.h"

namespace skin {

namespace {

int PixelsOf(int count, int flags) { return engine::PixelsIn({count, flags & 12}); }

// The clip rectangle cut to a block of bw x bh; false when it is empty.
bool CutClip(int bw, int bh, const RECT* clip, RECT& c) {
    c = RECT{0, 0, bw, bh};
    if (clip != nullptr) {
        c.left = std::max<LONG>(clip->left, 0);
        c.top = std::max<LONG>(clip->top, 0);
        c.right = std::min<LONG>(clip->right, bw);
        c.bottom = std::min<LONG>(clip->bottom, bh);
    }
    return c.left < c.right && c.top < c.bottom;
}

// Cuts (x, y, w, h) to the block and the clip; false when nothing is left.
bool CutRect(int& x, int& y, int& w, int& h, int bw, int bh, const RECT* clip) {
    if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0 || x >= bw || y >= bh) return false;
    RECT c;
    if (!CutClip(bw, bh, clip, c)) return false;
    long long right = static_cast<long long>(x) + w, bottom = static_cast<long long>(y) + h;
    if (x >= c.right || y >= c.bottom || right <= c.left || bottom <= c.top) return false;
    long long left = std::max<long long>(x, c.left), top = std::max<long long>(y, c.top);
    right = std::min<long long>(right, c.right);
    bottom = std::min<long long>(bottom, c.bottom);
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    w = static_cast<int>(right - left);
    h = static_cast<int>(bottom - top);
    return w > 0 && h > 0;
}

}  // namespace

void CopyPixelQuads(void* dst, const void* src, int count, int flags) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    std::memcpy(d, s, static_cast<std::size_t>(engine::BytesIn({count, flags & 15})));
}

void FillAlphaChannel(std::uint32_t* row, int alpha, int count, int flags) {
    kernels::active::FillAlpha(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha));
}

void SetAlphaWhereColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                         int flags) {
    kernels::active::SetAlphaWhere(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha),
                                   colour, true);
}

void SetAlphaWhereNotColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                            int flags) {
    kernels::active::SetAlphaWhere(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha),
                                   colour, false);
}

void ScaleAlphaChannel(std::uint32_t* row, int factor, int count, int flags) {
    kernels::active::ScaleAlpha(row, PixelsOf(count, flags), factor);
}

std::uint32_t AlphaOverPixel(std::uint32_t d, std::uint32_t s) {
    kernels::portable::AlphaOver(&d, &s, 1, AlphaTable());
    return d;
}

void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    kernels::active::AlphaOver(dst, src, PixelsOf(count, flags), AlphaTable());
}

void BlendPixelsBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    kernels::active::BlendBySourceAlpha(dst, src, PixelsOf(count, flags), false);
}

void BlendPixelsInverse(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    kernels::active::BlendBySourceAlpha(dst, src, PixelsOf(count, flags), true);
}

int FillPixels(std::uint32_t* block, int x, int y, int w, int h, const RECT* clip,
               std::uint32_t colour, int blockHeight, int blockWidth) {
    if (block == nullptr || !CutRect(x, y, w, h, blockWidth, blockHeight, clip)) return 0;
    for (int r = 0; r < h; ++r)
        kernels::active::FillRow(block + static_cast<std::size_t>(y + r) * blockWidth + x, w,
                                 colour);
    return 1;
}

void AlphaChannelOp(std::uint32_t* block, int x, int y, int w, int h, int blockWidth,
                    int blockHeight, int value, int op, std::uint32_t colour) {
    if (block == nullptr || op < 0 || op > 3 ||
        !CutRect(x, y, w, h, blockWidth, blockHeight, nullptr))
        return;
    const auto [count, flags] = engine::PixelSpan(w);
    for (int r = 0; r < h; ++r) {
        std::uint32_t* row = block + static_cast<std::size_t>(y + r) * blockWidth + x;
        switch (op) {
            case 0:
                FillAlphaChannel(row, value, count, flags);
                break;
            case 1:
                SetAlphaWhereColour(row, value, colour, count, flags);
                break;
            case 2:
                SetAlphaWhereNotColour(row, value, colour, count, flags);
                break;
            case 3:
                ScaleAlphaChannel(row, value, count, flags);
                break;
        }
    }
}

namespace {

void PutRow(std::uint32_t* dst, const std::uint32_t* src, int n, int mode) {
    const auto [count, flags] = engine::PixelSpan(n);
    if (mode == 0)
        CopyPixelQuads(dst, src, count, flags);
    else
        AlphaOver(dst, src, count, flags);
}

int UnscaledBlit(int w, int h, std::uint32_t* dst, int x, int y, int dstWidth, int dstHeight,
                 const std::uint32_t* src, int sx, int sy, int srcWidth, int srcHeight, int mode,
                 const RECT* clip) {
    RECT c;
    if (dstWidth <= 0 || dstHeight <= 0 || !CutClip(dstWidth, dstHeight, clip, c)) return 0;
    long long X = x, Y = y, W = w, H = h, SX = sx, SY = sy;
    // A destination part outside the clip on the left or top moves the source start with it.
    if (X < c.left) {
        W -= c.left - X;
        SX += c.left - X;
        X = c.left;
    }
    if (Y < c.top) {
        H -= c.top - Y;
        SY += c.top - Y;
        Y = c.top;
    }
    // A negative source start moves the destination start instead.
    if (SX < 0) {
        W += SX;
        X -= SX;
        SX = 0;
    }
    if (SY < 0) {
        H += SY;
        Y -= SY;
        SY = 0;
    }
    W = std::min<long long>(W, srcWidth - SX);
    H = std::min<long long>(H, srcHeight - SY);
    W = std::min<long long>(W, c.right - X);
    H = std::min<long long>(H, c.bottom - Y);
    if (W <= 0 || H <= 0) return 0;
    for (long long r = 0; r < H; ++r)
        PutRow(dst + static_cast<std::size_t>(Y + r) * dstWidth + X,
               src + static_cast<std::size_t>(SY + r) * srcWidth + SX, static_cast<int>(W), mode);
    return 1;
}

struct Tap {
    int index;        // first of the two source samples
    std::uint32_t w;  // weight of the first, out of 65535
};

// Source taps of `n` destination positions starting at source position t0, step f, over a
// source of `size` samples.
std::vector<Tap> Taps(double t0, double f, int n, int size) {
    std::vector<Tap> taps(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        double t = t0 + j * f;
        double u = std::floor(t);
        if (u >= size - 1) {
            taps[j] = Tap{size - 2, 0};
        } else {
            int ui = static_cast<int>(std::max(u, 0.0));
            taps[j] = Tap{ui, static_cast<std::uint32_t>(std::lround((ui + 1 - t) * 65535.0))};
        }
    }
    return taps;
}

int Stretch(int w, int h, std::uint32_t* dst, int x, int y, int dstWidth, int dstHeight,
            const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcWidth, int srcHeight,
            int mode, const RECT* clip) {
    if (w < 2 || h < 2 || sw < 2 || sh < 2 || srcWidth < 2 || srcHeight < 2) return 0;
    RECT c;
    if (dstWidth <= 0 || dstHeight <= 0 || !CutClip(dstWidth, dstHeight, clip, c)) return 0;
    double fx = double(sw - 1) / (w - 1), fy = double(sh - 1) / (h - 1);
    // Destination columns and rows whose source position lies inside the source image.
    auto range = [](long long start, long long n, double s0, double f, long long lo, long long hi,
                    int srcSize, long long& first, long long& last) {
        first = std::max<long long>(start, lo);
        last = std::min<long long>(start + n, hi) - 1;
        if (s0 < 0)
            first = std::max<long long>(first, start + static_cast<long long>(std::ceil(-s0 / f)));
        double room = (srcSize - 1 - s0) / f;
        if (room < 0) return false;
        last = std::min<long long>(last, start + static_cast<long long>(std::floor(room + 1e-9)));
        return first <= last;
    };
    long long x0, x1, y0, y1;
    if (!range(x, w, sx, fx, c.left, c.right, srcWidth, x0, x1)) return 0;
    if (!range(y, h, sy, fy, c.top, c.bottom, srcHeight, y0, y1)) return 0;
    int cols = static_cast<int>(x1 - x0 + 1), rows = static_cast<int>(y1 - y0 + 1);
    std::vector<Tap> ct = Taps(sx + (x0 - x) * fx, fx, cols, srcWidth);
    std::vector<Tap> rt = Taps(sy + (y0 - y) * fy, fy, rows, srcHeight);
    // The vertical blend of the two source rows, once per distinct row tap, for the source
    // columns the column taps use; each destination column then weighs two neighbours of it.
    const int firstColumn = ct.front().index, lastColumn = ct.back().index + 1;
    std::vector<kernels::StretchColumn> columns(static_cast<std::size_t>(cols));
    for (int j = 0; j < cols; ++j) {
        const std::uint16_t wl = static_cast<std::uint16_t>(ct[j].w),
                            wr = static_cast<std::uint16_t>(65535 - ct[j].w);
        columns[j] =
            kernels::StretchColumn{{wl, wl, wl, wl, wr, wr, wr, wr}, ct[j].index - firstColumn};
    }
    std::vector<std::uint16_t> vertical(static_cast<std::size_t>(lastColumn - firstColumn + 1) * 4);
    std::vector<std::uint32_t> line(mode == 0 ? 0 : static_cast<std::size_t>(cols));
    int cachedRow = -1;
    std::uint32_t cachedWeight = 0;
    for (int r = 0; r < rows; ++r) {
        if (rt[r].index != cachedRow || rt[r].w != cachedWeight) {
            cachedRow = rt[r].index;
            cachedWeight = rt[r].w;
            const std::uint32_t* top = src + static_cast<std::size_t>(cachedRow) * srcWidth;
            kernels::active::StretchVertical(top + firstColumn, top + srcWidth + firstColumn,
                                             lastColumn - firstColumn + 1, cachedWeight,
                                             vertical.data());
        }
        std::uint32_t* out = dst + static_cast<std::size_t>(y0 + r) * dstWidth + x0;
        if (mode == 0) {
            kernels::active::StretchHorizontal(vertical.data(), columns.data(), cols, out);
        } else {
            kernels::active::StretchHorizontal(vertical.data(), columns.data(), cols, line.data());
            PutRow(out, line.data(), cols, mode);
        }
    }
    return 1;
}

}  // namespace

int BlitPixels(int w, int h, std::uint32_t* dst, int x, int y, int dstWidth, int dstHeight,
               const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcWidth,
               int srcHeight, int mode, const RECT* clip) {
    if (dst == nullptr || src == nullptr || (mode != 0 && mode != 1) || w <= 0 || h <= 0 ||
        srcWidth <= 0 || srcHeight <= 0)
        return 0;
    if (w == sw && h == sh)
        return UnscaledBlit(w, h, dst, x, y, dstWidth, dstHeight, src, sx, sy, srcWidth, srcHeight,
                            mode, clip);
    return Stretch(w, h, dst, x, y, dstWidth, dstHeight, src, sx, sy, sw, sh, srcWidth, srcHeight,
                   mode, clip);
}

}  // namespace skin
