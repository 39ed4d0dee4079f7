/*
 * Draws into blocks of 32-bit pixels stored row by row without gaps: fills, alpha edits, blends
 * and blits. The row functions take a length as count groups of four pixels plus flags, the bytes
 * left over from a multiple of sixteen. The block functions cut the rectangle to the block and any
 * clip, then work row by row; the row functions check no bounds, so that cut keeps writes inside
 * the block. BlitPixels chooses UnscaledBlit or Stretch, and both write through PutRow, which
 * copies or composes with the alpha table.
 */
#include "skin/image/pixel_ops.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "skin/image/alpha_table.h"

namespace skin {

namespace {

// Flag 8 stands for two more pixels and 4 for one: count 3 with flags 12 gives 12 + 2 + 1 = 15.
// Bits 2 and 1 are odd bytes and add no pixel. A count of 0 gives the tail alone, 0 to 3 pixels.
int PixelsOf(int count, int flags) { return count * 4 + (flags & 8 ? 2 : 0) + (flags & 4 ? 1 : 0); }

std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The clip rectangle cut to a block of bw x bh; false when it is empty.
bool CutClip(int bw, int bh, const RECT* clip, RECT& c) {
    // A null clip leaves the whole block. Each side is cut on its own, so a clip outside the block
    // or turned round ends with left >= right or top >= bottom.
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
    // 64 bits, as x + w can pass the int range. For x = -3, w = 10 in a block 5 wide, right is 7,
    // cut to 5, and the caller gets x = 0, w = 5. A refused rectangle keeps its old values.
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

const __m128i kAlphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));

}  // namespace

// Count 1 with flags 12 copies 28 bytes, seven pixels. It is a memcpy, so source and destination
// must not overlap.
void CopyPixelQuads(void* dst, const void* src, int count, int flags) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    std::size_t n = static_cast<std::size_t>(count) * 16;
    if (flags & 8) n += 8;
    if (flags & 4) n += 4;
    if (flags & 2) n += 2;
    if (flags & 1) n += 1;
    std::memcpy(d, s, n);
}

void FillAlphaChannel(std::uint32_t* row, int alpha, int count, int flags) {
    const __m128i a =
        _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(alpha & 255) << 24));
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    for (int i = 0; i < count; ++i, row += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_or_si128(_mm_and_si128(p, keep), a));
    }
    int tail = PixelsOf(0, flags);
    for (int i = 0; i < tail; ++i)
        row[i] = (row[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(alpha & 255) << 24;
}

namespace {

// The comparison takes all 32 bits, alpha included: colour 0x00FF00FF does not match a pixel
// 0xFFFF00FF.
template <bool Equal>
void SetAlphaWhere(std::uint32_t* row, int alpha, std::uint32_t colour, int count, int flags) {
    const std::uint32_t a = static_cast<std::uint32_t>(alpha & 255) << 24;
    const __m128i av = _mm_set1_epi32(static_cast<int>(a));
    const __m128i cv = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    for (int i = 0; i < count; ++i, row += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        __m128i eq = _mm_cmpeq_epi32(p, cv);
        // The comparison gives all ones or all zeros per pixel; the xor turns that round for the
        // unequal case, and the mask then picks the changed or the old pixel.
        __m128i sel = Equal ? eq : _mm_xor_si128(eq, _mm_set1_epi32(-1));
        __m128i changed = _mm_or_si128(_mm_and_si128(p, keep), av);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                         _mm_or_si128(_mm_and_si128(sel, changed), _mm_andnot_si128(sel, p)));
    }
    int tail = PixelsOf(0, flags);
    for (int i = 0; i < tail; ++i)
        if ((row[i] == colour) == Equal) row[i] = (row[i] & 0x00FFFFFF) | a;
}

}  // namespace

void SetAlphaWhereColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                         int flags) {
    SetAlphaWhere<true>(row, alpha, colour, count, flags);
}

void SetAlphaWhereNotColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                            int flags) {
    SetAlphaWhere<false>(row, alpha, colour, count, flags);
}

// The new alpha is alpha x factor / 256 rounded up: 256 leaves it unchanged, 0 clears it, and 128
// with factor 128 gives (16384 + 255) / 256 = 64. The factor must stay within 0 to 256 to keep the
// product in 16 bits and the result in a byte.
void ScaleAlphaChannel(std::uint32_t* row, int factor, int count, int flags) {
    const __m128i f = _mm_set1_epi32(factor);
    const __m128i round = _mm_set1_epi32(255);
    const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
    for (int i = 0; i < count; ++i, row += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        __m128i a = _mm_srli_epi32(p, 24);
        // alpha x factor fits 16 bits: a 16-bit multiply of the low halves suffices.
        __m128i scaled = _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(a, f), round), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                         _mm_or_si128(_mm_and_si128(p, keep), _mm_slli_epi32(scaled, 24)));
    }
    int tail = PixelsOf(0, flags);
    for (int i = 0; i < tail; ++i) {
        std::uint32_t a = ((row[i] >> 24) * static_cast<std::uint32_t>(factor) + 255) / 256;
        row[i] = (row[i] & 0x00FFFFFF) | (a & 255) << 24;
    }
}

std::uint32_t AlphaOverPixel(std::uint32_t d, std::uint32_t s) {
    const std::int32_t* table = AlphaTable();
    int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
    // The doubling and shift below make this a weight out of 32768. Without a table it is 0: the
    // destination keeps its colour and only the alphas are combined.
    int w = table ? table[sa * 256 + da] : 0;
    // The sum of the alphas less their product over 256, rounded up: 128 over 128 gives 256 - 64 =
    // 192, and a source of 255 gives 255 over any destination.
    std::uint32_t out = static_cast<std::uint32_t>(sa + da - ((sa * da + 255) >> 8)) << 24;
    for (int shift : {0, 8, 16}) {
        int sc = static_cast<int>(Channel(s, shift)), dc = static_cast<int>(Channel(d, shift));
        // The extra 1 for a larger source makes up for the shift rounding down: with s 255, d 0
        // and w 32767, 2 * 256 * 32767 >> 16 is 255, while 255 in place of 256 would give 254.
        // Negative differences already round away from zero.
        int delta = (2 * (sc - dc + (sc > dc ? 1 : 0)) * w) >> 16;
        out |= static_cast<std::uint32_t>(Clamp255(dc + delta)) << shift;
    }
    return out;
}

namespace {

// Four pixels of AlphaOver at once: the weights come from the alpha table one by one, the colour
// channels are composed in 16-bit lanes with 32-bit products.
void AlphaOverQuad(std::uint32_t* dst, const std::uint32_t* src, const std::int32_t* table) {
    const __m128i zero = _mm_setzero_si128();
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    std::uint32_t alpha[4];
    short w[4];
    for (int i = 0; i < 4; ++i) {
        int sa = static_cast<int>(src[i] >> 24), da = static_cast<int>(dst[i] >> 24);
        // The lanes multiply signed 16-bit numbers, so a weight has to fit a short for the result
        // to match AlphaOverPixel.
        w[i] = static_cast<short>(table[sa * 256 + da]);
        alpha[i] = static_cast<std::uint32_t>(sa + da - ((sa * da + 255) >> 8)) << 24;
    }
    // Takes two pixels widened to 16 bits a channel. Subtracting the comparison's -1 adds the 1
    // that AlphaOverPixel adds; doubled, the difference stays within -510 to 512.
    auto half = [&](__m128i s16, __m128i d16, short w0, short w1) {
        __m128i gt = _mm_cmpgt_epi16(s16, d16);  // -1 where the source is larger
        __m128i diff = _mm_sub_epi16(_mm_sub_epi16(s16, d16), gt);
        __m128i twice = _mm_add_epi16(diff, diff);
        __m128i weights = _mm_set_epi16(w1, w1, w1, w1, w0, w0, w0, w0);
        __m128i lo = _mm_mullo_epi16(twice, weights), hi = _mm_mulhi_epi16(twice, weights);
        __m128i p0 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 16);
        __m128i p1 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 16);
        return _mm_add_epi16(d16, _mm_packs_epi32(p0, p1));
    };
    __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), w[0], w[1]);
    __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), w[2], w[3]);
    // The pack clamps to 0..255 as Clamp255 does. The alpha lane went through the colour formula
    // too, so it is masked off and replaced by the alphas worked out above.
    __m128i colour = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
    __m128i alphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(colour, alphas));
}

}  // namespace

void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    const std::int32_t* table = AlphaTable();
    // AlphaOverQuad reads the table untested, so a null table sends the groups through
    // AlphaOverPixel. Either loop leaves both pointers at the first tail pixel.
    if (table != nullptr)
        for (int i = 0; i < count; ++i, dst += 4, src += 4) AlphaOverQuad(dst, src, table);
    else
        for (int i = 0; i < count * 4; ++i, ++dst, ++src) *dst = AlphaOverPixel(*dst, *src);
    int tail = PixelsOf(0, flags);
    for (int i = 0; i < tail; ++i) dst[i] = AlphaOverPixel(dst[i], src[i]);
}

namespace {

// Moves all four channels, alpha too, from d towards s by sa / 256: sa 128, s 200 and d 100 give
// 100 + (128 * 101 >> 8) = 150.
template <bool Inverse>
void BlendBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    int n = PixelsOf(count, flags);
    for (int i = 0; i < n; ++i) {
        int sa = static_cast<int>(src[i] >> 24);
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16, 24}) {
            int s = static_cast<int>(Channel(src[i], shift)),
                d = static_cast<int>(Channel(dst[i], shift));
            // The swap turns the weight round: sa 0 now gives the source pixel and 255 the
            // destination. The weight itself still comes from src.
            if (Inverse) std::swap(s, d);
            int v = d + ((sa * (s - d + (s > d ? 1 : 0))) >> 8);
            out |= static_cast<std::uint32_t>(Clamp255(v)) << shift;
        }
        dst[i] = out;
    }
}

}  // namespace

void BlendPixelsBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    BlendBySourceAlpha<false>(dst, src, count, flags);
}

void BlendPixelsInverse(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    BlendBySourceAlpha<true>(dst, src, count, flags);
}

// The block's height comes before its width here, the reverse of AlphaChannelOp. The colour is
// stored as given, alpha byte included.
int FillPixels(std::uint32_t* block, int x, int y, int w, int h, const RECT* clip,
               std::uint32_t colour, int blockHeight, int blockWidth) {
    if (block == nullptr || !CutRect(x, y, w, h, blockWidth, blockHeight, clip)) return 0;
    for (int r = 0; r < h; ++r) {
        std::uint32_t* row = block + static_cast<std::size_t>(y + r) * blockWidth + x;
        std::fill(row, row + w, colour);
    }
    return 1;
}

// For op 0 to 2 value is the new alpha, for op 3 the scale factor; colour matters to op 1 and 2
// only.
void AlphaChannelOp(std::uint32_t* block, int x, int y, int w, int h, int blockWidth,
                    int blockHeight, int value, int op, std::uint32_t colour) {
    if (block == nullptr || op < 0 || op > 3 ||
        !CutRect(x, y, w, h, blockWidth, blockHeight, nullptr))
        return;
    int count, flags;
    RowSpan(w, count, flags);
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
    int count, flags;
    RowSpan(n, count, flags);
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
        // With x = -2, w = 10, sx = 0 and the clip at 0 this gives W = 8, SX = 2, X = 0: the
        // hidden columns are skipped in the source too.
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
        // SX is negative, so this shortens W and moves X right: sx = -3 with w = 10 leaves 7
        // columns. X only grows, so it stays inside the clip's left edge.
        W += SX;
        X -= SX;
        SX = 0;
    }
    if (SY < 0) {
        H += SY;
        Y -= SY;
        SY = 0;
    }
    // The far edges are cut once the starts are final. A start beyond the source or clip makes W
    // or H zero or negative, which the test below catches.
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

// The second sample is index + 1, with weight 65535 - w.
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
        // At or past the last sample the pair moves back by one and the weight goes wholly to its
        // second sample, so index + 1 stays in the source: size 4 and t = 3 give {2, 0}, which
        // reads sample 3. The size must be at least 2, as Stretch ensures.
        if (u >= size - 1) {
            taps[j] = Tap{size - 2, 0};
        } else {
            int ui = static_cast<int>(std::max(u, 0.0));
            // For example, t = 1.25 gives index 1 and weight 0.75 * 65535, rounded to 49151.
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
    // End pixels map to end pixels: 3 source pixels over 5 give a step of 0.5 and positions 0,
    // 0.5, 1, 1.5, 2. The size test above keeps both the divisor and the step from being 0.
    double fx = double(sw - 1) / (w - 1), fy = double(sh - 1) / (h - 1);
    // Destination columns and rows whose source position lies inside the source image.
    auto range = [](long long start, long long n, double s0, double f, long long lo, long long hi,
                    int srcSize, long long& first, long long& last) {
        first = std::max<long long>(start, lo);
        last = std::min<long long>(start + n, hi) - 1;
        if (s0 < 0)
            first = std::max<long long>(first, start + static_cast<long long>(std::ceil(-s0 / f)));
        // The steps from s0 to the last source sample; 1e-9 keeps a final pixel that rounding
        // would lose. With s0 = -1, f = 0.5 and 4 samples, first is start + 2 and last start + 8
        // if the clip allows.
        double room = (srcSize - 1 - s0) / f;
        if (room < 0) return false;
        last = std::min<long long>(last, start + static_cast<long long>(std::floor(room + 1e-9)));
        return first <= last;
    };
    long long x0, x1, y0, y1;
    if (!range(x, w, sx, fx, c.left, c.right, srcWidth, x0, x1)) return 0;
    if (!range(y, h, sy, fy, c.top, c.bottom, srcHeight, y0, y1)) return 0;
    int cols = static_cast<int>(x1 - x0 + 1), rows = static_cast<int>(y1 - y0 + 1);
    // Sampling starts at the first visible column and row, so a clip hides pixels without shifting
    // the picture.
    std::vector<Tap> ct = Taps(sx + (x0 - x) * fx, fx, cols, srcWidth);
    std::vector<Tap> rt = Taps(sy + (y0 - y) * fy, fy, rows, srcHeight);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(cols));
    // The vertical blend of the two source rows, once per distinct row tap, for the source columns
    // the column taps use.
    const int firstColumn = ct.front().index, lastColumn = ct.back().index + 1;
    // Four channel values per source column. The step is positive, so tap indexes never fall and
    // the front and back taps bound the columns needed.
    std::vector<std::uint32_t> vertical(static_cast<std::size_t>(lastColumn - firstColumn + 1) * 4);
    int cachedRow = -1;
    std::uint32_t cachedWeight = 0;
    for (int r = 0; r < rows; ++r) {
        if (rt[r].index != cachedRow || rt[r].w != cachedWeight) {
            cachedRow = rt[r].index;
            cachedWeight = rt[r].w;
            const std::uint32_t* top = src + static_cast<std::size_t>(cachedRow) * srcWidth;
            const std::uint32_t* bottom = top + srcWidth;
            const std::uint32_t wt = cachedWeight;
            for (int k = firstColumn; k <= lastColumn; ++k)
                for (int c = 0; c < 4; ++c) {
                    std::uint32_t t = Channel(top[k], 8 * c), b = Channel(bottom[k], 8 * c);
                    // The stored value is the blended channel plus 1, which offsets the truncation
                    // of the horizontal pass: 100 in both rows with wt 65535 gives 101, and 101 *
                    // 65535 >> 16 is 100 again.
                    std::uint32_t v = (((t + 1) * wt) >> 16) + 1 + (((b + 1) * (65535 - wt)) >> 16);
                    vertical[static_cast<std::size_t>(k - firstColumn) * 4 + c] =
                        std::min<std::uint32_t>(v, 65535);
                }
        }
        for (int j = 0; j < cols; ++j) {
            const std::uint32_t* vl =
                &vertical[static_cast<std::size_t>(ct[j].index - firstColumn) * 4];
            const std::uint32_t* vr = vl + 4;
            const std::uint32_t wl = ct[j].w, wr = 65535 - wl;
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                std::uint32_t v = ((vl[c] * wl) >> 16) + ((vr[c] * wr) >> 16);
                out |= std::min<std::uint32_t>(v, 255) << (8 * c);
            }
            line[j] = out;
        }
        // In mode 1 the scaled pixels are composed by their own alpha, interpolated like the
        // colour channels.
        PutRow(dst + static_cast<std::size_t>(y0 + r) * dstWidth + x0, line.data(), cols, mode);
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
    // A difference in one dimension alone also goes to Stretch, which refuses sides below 2
    // pixels: a one-pixel strip can be copied at its own size but not stretched.
    if (w == sw && h == sh)
        return UnscaledBlit(w, h, dst, x, y, dstWidth, dstHeight, src, sx, sy, srcWidth, srcHeight,
                            mode, clip);
    return Stretch(w, h, dst, x, y, dstWidth, dstHeight, src, sx, sy, sw, sh, srcWidth, srcHeight,
                   mode, clip);
}

}  // namespace skin
