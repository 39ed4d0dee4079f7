#include "skin/engine/blend_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "skin/engine/alpha_table.h"
#include "skin/engine/clip_rect.h"
#include "skin/engine/pixel_ops.h"
#include "skin/engine/scaled_blit.h"
#include "skin/engine/span_form.h"
#include "skin/engine/span_kernels.h"

namespace skin::engine {

namespace {

constexpr int kLastMode = 24;
// The first premultiplied value above half of 65025.
constexpr std::int64_t kHalf = 32513;

// A channel from its unrounded value: truncated toward zero, limited to 0..255.
std::uint32_t ToChannel(double r) {
    if (!(r > 0.0)) return 0;
    if (r >= 255.0) return 255;
    return static_cast<std::uint32_t>(r);
}

double HardLight(std::int64_t D, std::int64_t S, bool firstFormula, double H) {
    if (firstFormula) return static_cast<double>(D * S) * H + 0.5;
    return static_cast<double>(65025 * (S + D) - D * S) * H - 255.0;
}

std::uint32_t LayerChannel(std::int64_t D, std::int64_t S, std::int64_t M, int mode) {
    const float P = 255.0f / (static_cast<float>(M) + 0.000001f);
    switch (mode) {
        case 7: {  // dodge
            if (65025 - S == 0) return D > 0 ? 255 : 0;
            const float Q = 16581375.0f / (static_cast<float>(M) + 0.000001f);
            return ToChannel(static_cast<float>(D) * Q / static_cast<float>(65025 - S) + 0.5f);
        }
        case 8: {  // burn
            const std::int64_t T = S + D - 65025;
            if (T <= 0) return 0;
            const float Q = 16581375.0f / (static_cast<float>(M) + 0.000001f);
            return ToChannel(static_cast<float>(T) * Q / (static_cast<float>(S) + 0.000001f));
        }
        case 9:  // multiply
            return ToChannel(static_cast<double>(D) * static_cast<double>(S) /
                                 (255.0 * static_cast<double>(M) + 1e-12) +
                             0.5);
        case 10: {  // screen
            const std::int64_t N = D + S - (D + 255) * (S + 255) / 65536;
            return ToChannel(static_cast<float>(N) * P + 0.5f);
        }
        case 11:
            return ToChannel(static_cast<float>(std::max(D, S)) * P + 0.5f);
        case 12:
            return ToChannel(static_cast<float>(std::min(D, S)) * P + 0.5f);
        case 13:
            return ToChannel(static_cast<float>(std::llabs(D - S)) * P + 0.5f);
        case 14: {  // exclusion
            const std::int64_t N = D + S - (D + 255) * (S + 255) / 32768;
            if (N <= 0) return 0;
            return ToChannel(static_cast<float>(N) * P + 0.5f);
        }
        case 15:
        case 18: {  // hard light; overlay tests the destination instead
            const double H = (2.0 / 255.0) / (static_cast<double>(M) + 1e-14);
            return ToChannel(HardLight(D, S, (mode == 15 ? S : D) < kHalf, H));
        }
        case 16: {  // soft light
            const double F = 1.0 / (static_cast<double>(M) / 16581375.0 + 1e-14);
            const double inner =
                static_cast<double>((D + 2 * S) * 65025 - 2 * S * D);  // < 2^53, exact
            return ToChannel(static_cast<double>(D) * inner / (65025.0 * 65025.0 * 65025.0) * F +
                             0.5);
        }
        case 17:
            return ToChannel(static_cast<float>(S < kHalf ? std::min(D, S) : std::max(D, S)) * P +
                             0.5f);
        default:
            return 0;
    }
}

void EraseAlphaRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t da = dst[i] >> 24, sa = src[i] >> 24;
        dst[i] = (dst[i] & 0x00FFFFFF) | (da > sa ? da - sa : 0) << 24;
    }
}

}  // namespace

std::uint32_t BlendLayerPixel(std::uint32_t dst, std::uint32_t src, int mode) {
    const std::int64_t Ad = dst >> 24, As = src >> 24;
    const std::int64_t M = 255 * (As + Ad) - As * Ad;
    std::uint32_t out = static_cast<std::uint32_t>((M + 255) >> 8) << 24;
    for (int shift : {0, 8, 16}) {
        const std::int64_t D = ((dst >> shift) & 255) * Ad, S = ((src >> shift) & 255) * As;
        out |= LayerChannel(D, S, M, mode) << shift;
    }
    return out;
}

void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, int mode) {
    const auto [blocks, tail] = PixelSpan(n);
    const std::int32_t* table = OverWeightTable();
    switch (mode) {
        case 0:
            CopyPixelQuads(dst, src, blocks, tail);
            break;
        case 1:
            BlendOverSpan(dst, src, blocks, tail, table);
            break;
        case 2:
            BlendOverInvertedSpan(dst, src, blocks, tail, table);
            break;
        case 3:
            BlendPixelsBySourceAlpha(dst, src, blocks, tail);
            break;
        case 4:
            BlendPixelsInverse(dst, src, blocks, tail);
            break;
        case 5:
            BlendAddSpan(dst, src, blocks, tail, table);
            break;
        case 6:
            BlendBurnSpan(dst, src, blocks, tail, table);
            break;
        default:
            break;
    }
}

int BlendBlit(std::uint32_t* dst, int dx, int dy, int w, int h, int dstW, int dstH,
              const std::uint32_t* src, int sx, int sy, int srcW, int srcH, int mode, int pattern,
              const RECT* clip, std::uint32_t constant, int step, int phase) {
    if (dst == nullptr || src == nullptr) return 0;
    int outW = 0, outH = 0;
    if (!ClipBlitRect(dx, dy, w, h, dstW, dstH, sx, sy, outW, outH, srcW, srcH, clip)) return 0;
    const int effH = clip != nullptr ? static_cast<int>(std::min<LONG>(dstH, clip->bottom)) : dstH;
    const int firstY = dy;
    int dstStep = 0, srcStep = 0, rowInc = 0;
    if (!ApplyRowPattern(dy, dstStep, dstW, effH, sy, srcStep, srcW, srcH, rowInc, pattern, step,
                         phase))
        return 0;
    if (mode < 0 || mode > kLastMode) return 0;
    if (mode >= 19 && mode <= 22) return 1;
    std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(dy) * dstW + dx;
    const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(sy) * srcW + sx;
    // A copy of whole rows of both images, every row: the rows are one block of memory on each
    // side, copied at once (unless the blocks overlap, where the row order decides the result).
    if (mode == 0 && rowInc == 1 && dstStep == dstW && srcStep == srcW && w == dstW && w == srcW &&
        dy - firstY < h) {
        const std::size_t n =
            static_cast<std::size_t>(w) * static_cast<std::size_t>(h - (dy - firstY));
        if (d + n <= s || s + n <= d) {
            std::memcpy(d, s, n * sizeof *d);
            return 1;
        }
    }
    const auto [blocks, tail] = PixelSpan(w);
    for (int row = dy - firstY; row < h; row += rowInc, d += dstStep, s += srcStep) {
        if (mode <= 6) {
            BlendRow(d, s, w, mode);
        } else if (mode == 23) {
            EraseAlphaRow(d, s, w);
        } else if (mode == 24) {
            CopyPixelQuadsMasked(d, s, blocks, tail, constant);
        } else {
            for (int i = 0; i < w; ++i) d[i] = BlendLayerPixel(d[i], s[i], mode);
        }
        // The last row must not step the pointers past the images.
        if (row + rowInc >= h) break;
    }
    return 1;
}

int DrawPixels(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
               const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
               int mode, int pattern, const RECT* clip, std::uint32_t constant, int step,
               int phase) {
    if (sw == dw && sh == dh)
        return BlendBlit(dst, dx, dy, dw, dh, dstW, dstH, src, sx, sy, srcW, srcH, mode, pattern,
                         clip, constant, step, phase);
    return BlitScaledBilinear(dst, dx, dy, dw, dh, dstW, dstH, src, sx, sy, sw, sh, srcW, srcH,
                              mode, pattern, clip);
}

int DrawPixelsPlain(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                    const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                    int mode, int pattern, const RECT* clip) {
    return DrawPixels(dst, dx, dy, dw, dh, dstW, dstH, src, sx, sy, sw, sh, srcW, srcH, mode,
                      pattern, clip, 0xFFFFFFFFu, 1, 1);
}

namespace {

int DrawImageWith(const PixelImage& d, int dw, int dh, const PixelImage& s, int sw, int sh,
                  int mode, int pattern, bool box) {
    if (sw == dw && sh == dh)
        return BlendBlit(d.pixels, d.x, d.y, dw, dh, d.width, d.height, s.pixels, s.x, s.y, s.width,
                         s.height, mode, pattern, nullptr, 0xFFFFFFFFu, 1, 1);
    auto* scaled = box ? BlitScaledBox : BlitScaledBilinear;
    return scaled(d.pixels, d.x, d.y, dw, dh, d.width, d.height, s.pixels, s.x, s.y, sw, sh,
                  s.width, s.height, mode, pattern, nullptr);
}

}  // namespace

int DrawImage(const PixelImage& dstImage, int dw, int dh, const PixelImage& srcImage, int sw,
              int sh, int mode, int pattern) {
    return DrawImageWith(dstImage, dw, dh, srcImage, sw, sh, mode, pattern, false);
}

int DrawImageBox(const PixelImage& dstImage, int dw, int dh, const PixelImage& srcImage, int sw,
                 int sh, int mode, int pattern) {
    return DrawImageWith(dstImage, dw, dh, srcImage, sw, sh, mode, pattern, true);
}

}  // namespace skin::engine
