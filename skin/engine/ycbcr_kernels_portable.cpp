// The YCbCr row kernels in plain C++: the definition the vector build reproduces bit for bit.
#include <algorithm>

#include "skin/engine/ycbcr_kernels.h"

namespace skin::engine::portable {

namespace {

// The shift keeps the high 16 bits and rounds toward minus infinity, as _mm_mulhi_epi16 does: k =
// -1 and x = 128 give -1, not 0.
int Mulhi(int k, int x) { return (k * x) >> 16; }

// Matches _mm_adds_epi16. Saturating sums depend on their order: 32767 + 1 - 1 gives 32766 from
// left to right, but 32767 if 1 - 1 is added first. Regrouping a chain of these calls can
// therefore change the result.
int AddSat(int a, int b) { return std::clamp(a + b, -32768, 32767); }

std::uint8_t ToByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Luma and chroma of one pixel's bytes b0..b2, each byte scaled by 128 first.
struct Forward {
    int y, cb, cr;
};

// Scaling by 128 keeps the largest byte at 32640, inside a signed 16-bit lane. A weight of 16384
// then stands for 1.0 at 32 times the byte's scale: 255 gives 32640 * 16384 >> 16 = 8160, which is
// 255 * 32.
int WeighedSum(const CoefVector& w, const std::uint8_t* px) {
    int s = Mulhi(w.lane[0], px[0] * 128);
    s = AddSat(s, Mulhi(w.lane[1], px[1] * 128));
    return AddSat(s, Mulhi(w.lane[2], px[2] * 128));
}

Forward Convert(const std::uint8_t* px, const ForwardCoefficients& k) {
    Forward f;
    // Adding 16, half of 32, makes the shift by 5 round to nearest. The upper limit matters
    // because the result is later cut to a byte, where 256 would become 0.
    f.y = std::min(AddSat(WeighedSum(k.luma, px), 16) >> 5, 255);
    // 4096 is 128 * 32, so a grey pixel whose weighted sum is 0 gives (0 + 16 + 4096) >> 5 = 128.
    f.cb = std::min(AddSat(AddSat(WeighedSum(k.cb, px), 16), 4096) >> 5, 255);
    f.cr = std::min(AddSat(AddSat(WeighedSum(k.cr, px), 16), 4096) >> 5, 255);
    return f;
}

// Here the tail counts bytes of 4-byte pixels, and only its 8 and 4 bits are used: blocks = 2 and
// tail = 12 give 8 + 2 + 1 = 11 pixels.
int PixelsOf(int blocks, int tail) {
    return blocks * 4 + ((tail & 8) ? 2 : 0) + ((tail & 4) ? 1 : 0);
}

// Converts n pixels of `bytesPerPixel` bytes into pairs; alpha (4-byte pixels only) when asked.
void ForwardPairs(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int n,
                  int bytesPerPixel, const ForwardCoefficients& k) {
    for (int i = 0; i < n; i += 2) {
        const std::uint8_t* even = src + i * bytesPerPixel;
        // An odd count ends in a half-filled pair, which repeats its only pixel instead of reading
        // past the source. The full pair is still written, so n = 3 needs 8 bytes in dst and 4 in
        // alpha.
        const bool single = i + 1 == n;
        const std::uint8_t* odd = single ? even : even + bytesPerPixel;
        const Forward e = Convert(even, k);
        // Only luma is taken from the odd pixel; the pair's chroma is the even pixel's alone, not
        // an average.
        const int oddLuma = single ? e.y : Convert(odd, k).y;
        std::uint8_t* out = dst + i * 2;
        out[0] = static_cast<std::uint8_t>(e.y);
        out[1] = static_cast<std::uint8_t>(e.cb);
        out[2] = static_cast<std::uint8_t>(oddLuma);
        out[3] = static_cast<std::uint8_t>(e.cr);
        if (alpha) {
            alpha[i] = even[3];
            alpha[i + 1] = odd[3];
        }
    }
}

// The three colour bytes of one pixel from its luma and chroma terms (the terms carry 128 x the
// chroma offset, so mulhi gives coefficient x offset x 32, the luma term's scale).
struct Rgb {
    std::uint8_t r, g, b;
};

// With y = 100, a red weight of 16384 and a Cr of 228, crTerm is 12800 and its product 3200, so
// red is (3200 + 3200 + 16) >> 5 = 200. Only lane 0 of each coefficient is read, while the SSE2
// code multiplies by all eight, so the lanes must hold equal values for both to agree.
Rgb Inverse(int y, int cbTerm, int crTerm, const InverseCoefficients& k) {
    const int luma = y * 32;
    Rgb c;
    c.r = ToByte(AddSat(AddSat(luma, Mulhi(k.redFromCr.lane[0], crTerm)), 16) >> 5);
    c.g = ToByte(AddSat(AddSat(AddSat(luma, Mulhi(k.greenFromCr.lane[0], crTerm)),
                               Mulhi(k.greenFromCb.lane[0], cbTerm)),
                        16) >>
                 5);
    c.b = ToByte(AddSat(AddSat(luma, Mulhi(k.blueFromCb.lane[0], cbTerm)), 16) >> 5);
    return c;
}

int ChromaTerm(int c) { return AddSat(c * 64, -8192); }  // 64 x (c - 128)

// Writes the pixels of `pairs` packed pairs through `put(pixel index, rgb)`.
template <typename Put>
void InversePairs(const std::uint8_t* src, int pairs, const InverseCoefficients& k, Put put) {
    for (int p = 0; p < pairs; ++p) {
        const std::uint8_t* q = src + p * 4;
        // The last pair has no right neighbour and uses its own chroma twice, so nothing past the
        // row is read.
        const std::uint8_t* next = p + 1 < pairs ? q + 4 : q;
        const int cb = ChromaTerm(q[1]), cr = ChromaTerm(q[3]);
        put(2 * p, Inverse(q[0], AddSat(cb, cb), AddSat(cr, cr), k));
        // The odd pixel lies between two chroma samples and gets their mean: Cb 100 and 140 give
        // -1792 + 768 = -1024, which is 128 * (120 - 128).
        put(2 * p + 1,
            Inverse(q[2], AddSat(cb, ChromaTerm(next[1])), AddSat(cr, ChromaTerm(next[3])), k));
    }
}

// The tail counts bytes, four to a pair, and a negative one counts as empty. One group with a tail
// of 10 gives 4 + 2 = 6 pairs; the two odd bytes are ignored.
int PairsOf(int groups, int tail) { return groups * 4 + std::clamp(tail, 0, 16) / 4; }

void Store32(std::uint8_t* px, Rgb c, std::uint8_t a, bool swap) {
    px[0] = swap ? c.b : c.r;
    px[1] = c.g;
    px[2] = swap ? c.r : c.b;
    px[3] = a;
}

// Each chroma row serves two output rows, weighted 3:1 with the nearer neighbour: the row above
// for the even one, the row below for the odd one. With 100 here, 60 above and 140 below, Middle
// gives 362 >> 2 = 90 and 442 >> 2 = 110. First never reads above and the Last steps never read
// below, but First does need a row below for its odd output.
int InterpolateChroma(ChromaStep s, const ChromaRows& rows, int i, bool odd) {
    const int here = rows.row[i];
    switch (s) {
        case ChromaStep::First:
            return odd ? (3 * here + rows.row[rows.step + i] + 2) >> 2 : here;
        case ChromaStep::Middle:
            return odd ? (3 * here + rows.row[rows.step + i] + 2) >> 2
                       : (rows.row[i - rows.step] + 3 * here + 2) >> 2;
        case ChromaStep::LastPair:
        case ChromaStep::LastSingle:
            return odd ? here : (rows.row[i - rows.step] + 3 * here + 2) >> 2;
    }
    return here;
}

int PackedPixels(int blocks, int tail) { return blocks * 16 + (tail & 15); }

// Packs n pixels of luma with the chroma given per pair by `chroma(pair, plane)`.
template <typename Chroma>
void PackRow(std::uint8_t* dst, const std::uint8_t* y, int n, Chroma chroma) {
    for (int i = 0; i < n; i += 2) {
        std::uint8_t* out = dst + i * 2;
        out[0] = y[i];
        out[1] = static_cast<std::uint8_t>(chroma(i / 2, 0));
        // With an odd n the last luma is repeated to fill the pair, so dst receives a multiple of
        // four bytes.
        out[2] = y[i + 1 < n ? i + 1 : i];
        out[3] = static_cast<std::uint8_t>(chroma(i / 2, 1));
    }
}

}  // namespace

void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, const ForwardCoefficients& k) {
    ForwardPairs(dst, alpha, src, PixelsOf(blocks, tail), 4, k);
}

void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail,
                  const ForwardCoefficients& k) {
    ForwardPairs(dst, nullptr, src, PixelsOf(blocks, tail), 4, k);
}

void Rgb24ToYuyvKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const ForwardCoefficients& k) {
    // Unlike the 4-byte kernels, this tail counts pixels, 0 to 7, not bytes.
    ForwardPairs(dst, nullptr, src, groups * 4 + (tail & 7), 3, k);
}

void YuyvToArgbAlphaKernel(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                           int groups, int tail, const InverseCoefficients& k) {
    InversePairs(src, PairsOf(groups, tail), k,
                 [&](int i, Rgb c) { Store32(dst + i * 4, c, alpha[i], false); });
}

void YuyvToArgbAlphaKernelSwapped(std::uint8_t* dst, const std::uint8_t* src,
                                  const std::uint8_t* alpha, int groups, int tail,
                                  const InverseCoefficients& k) {
    InversePairs(src, PairsOf(groups, tail), k,
                 [&](int i, Rgb c) { Store32(dst + i * 4, c, alpha[i], true); });
}

void YuyvToArgbOpaqueKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                            const InverseCoefficients& k) {
    InversePairs(src, PairsOf(groups, tail), k,
                 [&](int i, Rgb c) { Store32(dst + i * 4, c, 255, false); });
}

void YuyvToArgbOpaqueKernelSwapped(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                                   const InverseCoefficients& k) {
    InversePairs(src, PairsOf(groups, tail), k,
                 [&](int i, Rgb c) { Store32(dst + i * 4, c, 255, true); });
}

void YuyvToRgb24Kernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const InverseCoefficients& k, bool swap) {
    InversePairs(src, PairsOf(groups, tail), k, [&](int i, Rgb c) {
        std::uint8_t* px = dst + i * 3;
        px[0] = swap ? c.b : c.r;
        px[1] = c.g;
        px[2] = swap ? c.r : c.b;
    });
}

void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, const InverseCoefficients& k,
                     bool swap) {
    const int n = groups * 8 + std::clamp(tail, 0, 8);
    // Rounded up, so the last pixel of an odd width has its own sample: n = 5 uses 3.
    const int samples = (n + 1) / 2;
    for (int x = 0; x < n; ++x) {
        const int p = x / 2;
        int cbTerm = ChromaTerm(cb[p]), crTerm = ChromaTerm(cr[p]);
        if (x & 1) {
            // Past the last sample the index stays put: with n = 6, pixel 5 has p = 2 and next =
            // min(3, 2) = 2.
            const int next = std::min(p + 1, samples - 1);
            cbTerm = AddSat(cbTerm, ChromaTerm(cb[next]));
            crTerm = AddSat(crTerm, ChromaTerm(cr[next]));
        } else {
            cbTerm = AddSat(cbTerm, cbTerm);
            crTerm = AddSat(crTerm, crTerm);
        }
        Store32(reinterpret_cast<std::uint8_t*>(dst + x), Inverse(y[x], cbTerm, crTerm, k), 255,
                swap);
    }
}

void UpsampleChroma(ChromaStep s, std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                    ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    const int n = blocks * 16 + (tail & 15);
    for (int i = 0; i < n; ++i) {
        cbOut[i] = static_cast<std::uint8_t>(InterpolateChroma(s, cb, i, false));
        crOut[i] = static_cast<std::uint8_t>(InterpolateChroma(s, cr, i, false));
        // LastSingle has no odd output row, so memory at outStep is left untouched.
        if (s != ChromaStep::LastSingle) {
            cbOut[outStep + i] = static_cast<std::uint8_t>(InterpolateChroma(s, cb, i, true));
            crOut[outStep + i] = static_cast<std::uint8_t>(InterpolateChroma(s, cr, i, true));
        }
    }
}

void PackChromaRows(ChromaStep s, std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                    std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    const int n = PackedPixels(blocks, tail);
    // For LastSingle the second luma row is not read either, nor is a second row written.
    for (int odd = 0; odd < (s == ChromaStep::LastSingle ? 1 : 2); ++odd) {
        // The tail counts luma pixels, while chroma is indexed by pair, so a row of n pixels reads
        // (n + 1) / 2 samples per plane.
        PackRow(dst + odd * dstStep, y + odd * yStep, n, [&](int pair, int plane) {
            return InterpolateChroma(s, plane == 0 ? cb : cr, pair, odd != 0);
        });
    }
}

void PackPlanarRow(std::uint8_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                   const std::uint8_t* cr, int blocks, int tail) {
    PackRow(dst, y, PackedPixels(blocks, tail),
            [&](int pair, int plane) { return plane == 0 ? cb[pair] : cr[pair]; });
}

}  // namespace skin::engine::portable
