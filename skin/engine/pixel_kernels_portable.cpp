// The pixel engine's row kernels in plain C++: the definition the vector build must match.
#include <algorithm>

#include "skin/engine/pixel_kernels.h"

namespace skin::kernels::portable {

namespace {

// The result is signed so that callers can subtract two channels and get a negative difference.
int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The high half of a signed 16 x 16 product: floor(x w / 65536).
int MulHi(int x, int w) { return (x * w) >> 16; }

}  // namespace

void FillRow(std::uint32_t* row, int n, std::uint32_t colour) { std::fill(row, row + n, colour); }

void FillAlpha(std::uint32_t* row, int n, std::uint32_t alpha) {
    for (int i = 0; i < n; ++i) row[i] = (row[i] & 0x00FFFFFF) | (alpha & 255) << 24;
}

void SetAlphaWhere(std::uint32_t* row, int n, std::uint32_t alpha, std::uint32_t colour,
                   bool equal) {
    // The test sees the pixel with its old alpha byte, so a pixel with the right colour bytes but
    // another alpha does not equal `colour`.
    for (int i = 0; i < n; ++i)
        if ((row[i] == colour) == equal) row[i] = (row[i] & 0x00FFFFFF) | (alpha & 255) << 24;
}

void ScaleAlpha(std::uint32_t* row, int n, int factor) {
    for (int i = 0; i < n; ++i) {
        // Adding 255 before the division makes factors 255 and 256 both leave alpha unchanged: 100
        // x 255 + 255 = 25755, and / 256 gives 100.
        std::uint32_t a = ((row[i] >> 24) * static_cast<std::uint32_t>(factor) + 255) / 256;
        row[i] = (row[i] & 0x00FFFFFF) | (a & 255) << 24;
    }
}

void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int n, const std::int32_t* table) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
        // Without a table the colours stay the destination's, yet the alpha below is still
        // composed.
        int w = table ? table[sa * 256 + da] : 0;
        std::uint32_t out = static_cast<std::uint32_t>(sa + da - ((sa * da + 255) >> 8)) << 24;
        for (int shift : {0, 8, 16}) {
            int sc = Channel(s, shift), dc = Channel(d, shift);
            // The difference is doubled because an opaque pair's weight is 32767, about half of
            // 65536. The extra 1 offsets the shift's rounding down: at weight 32767 a difference
            // of 100 would yield 99, with it 100, while a negative one already rounds to the full
            // -100. With sa 128 and da 255 the weight is 16447, so 200 over 100 gives 100 + 50 =
            // 150.
            int delta = (2 * (sc - dc + (sc > dc ? 1 : 0)) * w) >> 16;
            out |= static_cast<std::uint32_t>(Clamp255(dc + delta)) << shift;
        }
        dst[i] = out;
    }
}

void BlendBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, bool inverse) {
    for (int i = 0; i < n; ++i) {
        int sa = static_cast<int>(src[i] >> 24);
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16, 24}) {
            int other = Channel(src[i], shift), base = Channel(dst[i], shift);
            // Only the channels change roles; `sa` stays the source's. In inverse mode a source
            // alpha of 0 therefore copies the source pixel, alpha included, and 255 keeps the
            // destination.
            if (inverse) std::swap(other, base);
            int v = base + ((sa * (other - base + (other > base ? 1 : 0))) >> 8);
            out |= static_cast<std::uint32_t>(Clamp255(v)) << shift;
        }
        dst[i] = out;
    }
}

void BlendOverInverted(std::uint32_t* dst, const std::uint32_t* src, int n,
                       const std::int32_t* table) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
        const int w = table ? table[(255 - sa) * 256 + da] : 0;
        // Source alpha 0 gives 255, and source alpha 255 gives back `da`. The sum never exceeds
        // 255, so the shift loses no bits.
        std::uint32_t out = static_cast<std::uint32_t>((255 - sa) + ((sa * da + 255) >> 8)) << 24;
        for (int shift : {0, 8, 16}) {
            const int sc = Channel(s, shift), dc = Channel(d, shift);
            const int delta = MulHi(2 * (sc - dc + (sc > dc ? 1 : 0)), w);
            out |= static_cast<std::uint32_t>(Clamp255(dc + delta)) << shift;
        }
        dst[i] = out;
    }
}

void BlendWeightedSum(std::uint32_t* dst, const std::uint32_t* src, int n,
                      const std::int32_t* table, bool burn) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const int sa = static_cast<int>(s >> 24), da = static_cast<int>(d >> 24);
        // The second lookup swaps the two alphas. Without a table both weights are 0 and the
        // colour channels become 0, where AlphaOver would keep the destination's.
        const int ws = table ? table[sa * 256 + da] : 0, wd = table ? table[da * 256 + sa] : 0;
        std::uint32_t out = static_cast<std::uint32_t>(sa + da - ((sa * da + 255) >> 8)) << 24;
        for (int shift : {0, 8, 16}) {
            const int sc = Channel(s, shift), dc = Channel(d, shift);
            // For two opaque pixels the + 1 makes each product return its own channel: 200 and 100
            // sum to 300, stored as 255, or as 45 with `burn`.
            const int sum = MulHi(2 * (sc + 1), ws) + MulHi(2 * (dc + 1), wd);
            out |= static_cast<std::uint32_t>(Clamp255(burn ? sum - 255 : sum)) << shift;
        }
        dst[i] = out;
    }
}

void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int n) {
    for (int i = 0; i < n; ++i) {
        // Mask 255 keeps alpha as it was and mask 0 clears it. The largest value is (65025 + 255)
        // >> 8 = 255, so no masking is needed before the shift.
        const std::uint32_t a = ((dst[i] >> 24) * mask[i] + 255) >> 8;
        dst[i] = (dst[i] & 0x00FFFFFF) | a << 24;
    }
}

void MarkInk(std::uint32_t* row, int n, std::uint32_t background, std::uint32_t inkAlpha,
             std::uint32_t backgroundAlpha, bool opaque) {
    // Both alpha arguments are taken from their top byte, in place, unlike the 0..255 value of
    // FillAlpha. The pixel's own alpha plays no part in the comparison.
    const std::uint32_t bg = background & 0x00FFFFFF, ink = inkAlpha & 0xFF000000,
                        plain = backgroundAlpha & 0xFF000000;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t colour = row[i] & 0x00FFFFFF;
        if (colour != bg)
            row[i] = colour | ink;
        else if (opaque)
            row[i] = colour | plain;
    }
}

void StretchVertical(const std::uint32_t* top, const std::uint32_t* bottom, int n, std::uint32_t wt,
                     std::uint16_t* out) {
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 4; ++c) {
            std::uint32_t t = static_cast<std::uint32_t>(Channel(top[k], 8 * c)),
                          b = static_cast<std::uint32_t>(Channel(bottom[k], 8 * c));
            // `wt` must lie in 0..65535, or the bottom weight wraps around. The results run one
            // above the channel value, which the horizontal pass's rounding down takes off again:
            // two rows of 255 at weight 32768 give 128 + 1 + 127 = 256.
            std::uint32_t v = (((t + 1) * wt) >> 16) + 1 + (((b + 1) * (65535 - wt)) >> 16);
            out[k * 4 + c] = static_cast<std::uint16_t>(std::min<std::uint32_t>(v, 65535));
        }
}

void StretchHorizontal(const std::uint16_t* vertical, const StretchColumn* columns, int n,
                       std::uint32_t* out) {
    for (int j = 0; j < n; ++j) {
        // The column after `index` is read even when its weight is 0, so `vertical` must hold one
        // column more than the largest index.
        const std::uint16_t* vl = vertical + static_cast<std::size_t>(columns[j].index) * 4;
        const std::uint16_t* vr = vl + 4;
        const std::uint32_t wl = columns[j].weights[0], wr = columns[j].weights[4];
        std::uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            // Equal neighbours come back as the original channel: 256 on both sides with weights
            // 32768 and 32767 gives 128 + 127 = 255.
            std::uint32_t v = ((vl[c] * wl) >> 16) + ((vr[c] * wr) >> 16);
            pixel |= std::min<std::uint32_t>(v, 255) << (8 * c);
        }
        out[j] = pixel;
    }
}

}  // namespace skin::kernels::portable
