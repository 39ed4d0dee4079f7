// The YCbCr row kernels with 128-bit SSE2 vectors: 16-bit lanes, the same saturating additions
// and high-half products in the same order as the portable kernels, the rows' last few pixels
// through the portable kernels. Every kernel gives exactly the portable kernel's bits.
#include "skin/engine/ycbcr_kernels.h"

#if defined(TARVEX_SKIN_HAS_SSE2_YCBCR)

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace skin::engine::sse2 {

namespace {

__m128i LoadBlock(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
__m128i LoadV(const CoefVector& v) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(v.lane));
}
void StoreBlock(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

__m128i Load32(const std::uint8_t* p) {
    int word;
    std::memcpy(&word, p, 4);
    return _mm_cvtsi32_si128(word);
}

void Store32(std::uint8_t* p, __m128i v) {
    const int word = _mm_cvtsi128_si32(v);
    std::memcpy(p, &word, 4);
}

// ((p0 + p1) + p2) of each pixel's three products, in lanes 0 and 4 of the two pixels' lanes.
__m128i PixelSums(__m128i products) {
    const __m128i pair = _mm_adds_epi16(products, _mm_srli_epi64(products, 16));
    return _mm_adds_epi16(pair, _mm_srli_epi64(products, 32));
}

// The packed pairs of four pixels (two pairs) and, when asked, their alpha bytes.
void ForwardPixels(std::uint8_t* dst, std::uint8_t* alpha, __m128i px,
                   const ForwardCoefficients& k) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_slli_epi16(_mm_unpacklo_epi8(px, zero), 7);  // pixels 0, 1 x 128
    const __m128i hi = _mm_slli_epi16(_mm_unpackhi_epi8(px, zero), 7);  // pixels 2, 3
    const __m128i luma = LoadV(k.luma), cbW = LoadV(k.cb), crW = LoadV(k.cr);
    const __m128i round = _mm_set1_epi16(16), centre = _mm_set1_epi16(4096);
    const __m128i keepPixels = _mm_set_epi32(0, 0xFFFF, 0, 0xFFFF);  // lanes 0 and 4
    const __m128i keepFirst = _mm_set_epi32(0, 0, 0, 0xFFFF);        // lane 0

    auto lumaOf = [&](__m128i v) {
        const __m128i s = _mm_adds_epi16(PixelSums(_mm_mulhi_epi16(luma, v)), round);
        return _mm_and_si128(_mm_srai_epi16(s, 5), keepPixels);
    };
    auto chromaOf = [&](__m128i v, __m128i w) {
        const __m128i s =
            _mm_adds_epi16(_mm_adds_epi16(PixelSums(_mm_mulhi_epi16(w, v)), round), centre);
        return _mm_and_si128(_mm_srai_epi16(s, 5), keepFirst);
    };
    // 32-bit lanes [Y0, Y1, Y2, Y3] -> 16-bit lanes [Y0, 0, Y1, 0, Y2, 0, Y3, 0].
    const __m128i y = _mm_packs_epi32(lumaOf(lo), lumaOf(hi));
    const __m128i cLo = _mm_or_si128(chromaOf(lo, cbW), _mm_slli_si128(chromaOf(lo, crW), 8));
    const __m128i cHi = _mm_or_si128(chromaOf(hi, cbW), _mm_slli_si128(chromaOf(hi, crW), 8));
    const __m128i c = _mm_slli_epi32(_mm_packs_epi32(cLo, cHi), 16);
    const __m128i out = _mm_packus_epi16(_mm_or_si128(y, c), zero);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), out);
    if (alpha) {
        const __m128i a = _mm_srli_epi32(px, 24);
        Store32(alpha, _mm_packus_epi16(_mm_packs_epi32(a, zero), zero));
    }
}

void ForwardBlock(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src,
                  const ForwardCoefficients& k) {
    ForwardPixels(dst, alpha, LoadBlock(src), k);
}

// The forward weights of bytes 0, 1 and 2, each in all eight lanes.
struct PlanarWeights {
    __m128i luma[3], cb[3], cr[3];
    explicit PlanarWeights(const ForwardCoefficients& k) {
        for (int c = 0; c < 3; ++c) {
            luma[c] = _mm_set1_epi16(k.luma.lane[c]);
            cb[c] = _mm_set1_epi16(k.cb.lane[c]);
            cr[c] = _mm_set1_epi16(k.cr.lane[c]);
        }
    }
};

// ((p0 + p1) + p2 + round [+ centre]) >> 5 of eight pixels, the products the high halves of the
// weights times the planes, every addition saturating in ForwardPixels' order. A negative value
// is read as the large one ForwardPixels' packing turns it into (255 once packed).
__m128i PlanarSum(const __m128i planes[3], const __m128i weights[3], bool centred) {
    __m128i s = _mm_adds_epi16(_mm_mulhi_epi16(weights[0], planes[0]),
                               _mm_mulhi_epi16(weights[1], planes[1]));
    s = _mm_adds_epi16(_mm_adds_epi16(s, _mm_mulhi_epi16(weights[2], planes[2])),
                       _mm_set1_epi16(16));
    if (centred) s = _mm_adds_epi16(s, _mm_set1_epi16(4096));
    return _mm_and_si128(_mm_srai_epi16(s, 5), _mm_set1_epi16(0x7FFF));
}

// Eight pixels (four pairs) at once, bytes 0-2 split into planes of 16-bit lanes: the same
// products and sums as ForwardPixels, without its per-pixel shuffles. Chroma is taken from the
// first pixel of each pair, as there.
void ForwardEight(std::uint8_t* dst, const std::uint8_t* src, const PlanarWeights& w) {
    const __m128i a = LoadBlock(src), b = LoadBlock(src + 16);
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    __m128i planes[3];
    for (int c = 0; c < 3; ++c) {
        const __m128i lo = _mm_and_si128(_mm_srli_epi32(a, 8 * c), byteMask);
        const __m128i hi = _mm_and_si128(_mm_srli_epi32(b, 8 * c), byteMask);
        planes[c] = _mm_slli_epi16(_mm_packs_epi32(lo, hi), 7);  // x 128, as ForwardPixels
    }
    const __m128i y = PlanarSum(planes, w.luma, false);
    const __m128i cb = PlanarSum(planes, w.cb, true), cr = PlanarSum(planes, w.cr, true);
    // [Cb0, Cr0, Cb2, Cr2, ...]: the even pixels' chroma side by side.
    const __m128i chroma =
        _mm_or_si128(_mm_and_si128(cb, _mm_set1_epi32(0xFFFF)), _mm_slli_epi32(cr, 16));
    const __m128i first = _mm_unpacklo_epi16(y, chroma), second = _mm_unpackhi_epi16(y, chroma);
    StoreBlock(dst, _mm_packus_epi16(first, second));
}

// Four 24-bit pixels (twelve bytes, nothing read past them) as 32-bit pixels with alpha 0.
__m128i LoadRgb24Quad(const std::uint8_t* src) {
    const __m128i v = _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src)),
                                   _mm_slli_si128(Load32(src + 8), 8));
    const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
    const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
    return _mm_and_si128(_mm_unpacklo_epi64(p01, p23), _mm_set1_epi32(0x00FFFFFF));
}

// The colour channels of eight pixels from their luma (x 32) and chroma terms.
struct Channels {
    __m128i r, g, b;
};

Channels InverseLanes(__m128i y32, __m128i cbTerm, __m128i crTerm, const InverseCoefficients& k) {
    const __m128i round = _mm_set1_epi16(16);
    Channels c;
    c.r = _mm_srai_epi16(
        _mm_adds_epi16(_mm_adds_epi16(y32, _mm_mulhi_epi16(LoadV(k.redFromCr), crTerm)), round), 5);
    c.g = _mm_srai_epi16(
        _mm_adds_epi16(
            _mm_adds_epi16(_mm_adds_epi16(y32, _mm_mulhi_epi16(LoadV(k.greenFromCr), crTerm)),
                           _mm_mulhi_epi16(LoadV(k.greenFromCb), cbTerm)),
            round),
        5);
    c.b = _mm_srai_epi16(
        _mm_adds_epi16(_mm_adds_epi16(y32, _mm_mulhi_epi16(LoadV(k.blueFromCb), cbTerm)), round),
        5);
    return c;
}

// Eight 32-bit pixels: bytes (first, g, third, alpha), each channel limited to 0..255.
void StoreYcbcrPixels(std::uint8_t* dst, const Channels& c, __m128i alpha16, bool swap) {
    const __m128i first = swap ? c.b : c.r, third = swap ? c.r : c.b;
    const __m128i x = _mm_packus_epi16(first, third);
    const __m128i z = _mm_packus_epi16(c.g, alpha16);
    const __m128i firstG = _mm_unpacklo_epi8(x, z), thirdA = _mm_unpackhi_epi8(x, z);
    StoreBlock(dst, _mm_unpacklo_epi16(firstG, thirdA));
    StoreBlock(dst + 16, _mm_unpackhi_epi16(firstG, thirdA));
}

__m128i ChromaTerms(__m128i c16) {
    return _mm_subs_epi16(_mm_slli_epi16(c16, 6), _mm_set1_epi16(8192));
}

// The groups of a packed row that can read ahead into the next group: all of them when the
// tail holds at least one pair; otherwise the last one goes through the portable kernel.
int VectorGroups(int groups, int tail) {
    return std::clamp(tail, 0, 16) >= 4 ? groups : groups - 1;
}

template <typename Alpha>
void InverseRow(std::uint8_t* dst, const std::uint8_t* src, int groups,
                const InverseCoefficients& k, bool swap, Alpha alphaOf) {
    const __m128i lowHalf = _mm_set1_epi32(0xFFFF);
    for (int g = 0; g < groups; ++g) {
        const std::uint8_t* s = src + g * 16;
        const __m128i v = LoadBlock(s);
        const __m128i y32 = _mm_slli_epi16(_mm_and_si128(v, _mm_set1_epi16(0xFF)), 5);
        const __m128i t = ChromaTerms(_mm_srli_epi16(v, 8));                     // u0 v0 .. u3 v3
        const __m128i tNext = ChromaTerms(_mm_srli_epi16(LoadBlock(s + 4), 8));  // u1 v1 .. u4 v4
        const __m128i even = _mm_adds_epi16(t, t), odd = _mm_adds_epi16(t, tNext);
        const __m128i cb = _mm_or_si128(_mm_and_si128(even, lowHalf), _mm_slli_epi32(odd, 16));
        const __m128i cr = _mm_or_si128(_mm_srli_epi32(even, 16), _mm_andnot_si128(lowHalf, odd));
        StoreYcbcrPixels(dst + g * 32, InverseLanes(y32, cb, cr, k), alphaOf(g), swap);
    }
}

__m128i Opaque(int) { return _mm_set1_epi16(255); }

void YuyvToArgb(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha, int groups,
                int tail, const InverseCoefficients& k, bool swap) {
    const int vector = std::max(0, VectorGroups(groups, tail));
    if (alpha) {
        InverseRow(dst, src, vector, k, swap, [&](int g) {
            return _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + 8 * g)),
                _mm_setzero_si128());
        });
    } else {
        InverseRow(dst, src, vector, k, swap, Opaque);
    }
    const int rest = groups - vector;
    std::uint8_t* d = dst + vector * 32;
    const std::uint8_t* s = src + vector * 16;
    if (alpha) {
        (swap ? portable::YuyvToArgbAlphaKernelSwapped : portable::YuyvToArgbAlphaKernel)(
            d, s, alpha + vector * 8, rest, tail, k);
    } else {
        (swap ? portable::YuyvToArgbOpaqueKernelSwapped : portable::YuyvToArgbOpaqueKernel)(
            d, s, rest, tail, k);
    }
}

__m128i ChromaOfGroup(const std::uint8_t* c) {
    const __m128i c16 = _mm_unpacklo_epi8(Load32(c), _mm_setzero_si128());
    return ChromaTerms(_mm_insert_epi16(c16, c[4], 4));  // t0 .. t3 and the next group's t4
}

// (a + 3 b + 2) >> 2 of sixteen bytes, in two halves of 16-bit lanes.
__m128i Filter(__m128i a, __m128i b) {
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    auto half = [&](__m128i a16, __m128i b16) {
        const __m128i three = _mm_add_epi16(_mm_add_epi16(b16, b16), b16);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(a16, three), two), 2);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                            half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
}

void UpsamplePlane(ChromaStep s, std::uint8_t* out, std::ptrdiff_t outStep, const ChromaRows& rows,
                   int blocks) {
    for (int b = 0; b < blocks; ++b) {
        const int offset = b * 16;
        const __m128i here = LoadBlock(rows.row + offset);
        // Even row: c(0) first, else (c(k - 1) + 3 c(k) + 2) >> 2.
        StoreBlock(out + offset, s == ChromaStep::First
                                     ? here
                                     : Filter(LoadBlock(rows.row - rows.step + offset), here));
        if (s == ChromaStep::LastSingle) continue;
        // Odd row: c(k) last, else (3 c(k) + c(k + 1) + 2) >> 2.
        StoreBlock(out + outStep + offset,
                   s == ChromaStep::LastPair
                       ? here
                       : Filter(LoadBlock(rows.row + rows.step + offset), here));
    }
}

}  // namespace

void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, const ForwardCoefficients& k) {
    for (int b = 0; b < blocks; ++b) ForwardBlock(dst + b * 8, alpha + b * 4, src + b * 16, k);
    portable::RgbToYuy2AlphaRow(dst + blocks * 8, alpha + blocks * 4, src + blocks * 16, 0, tail,
                                k);
}

void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail,
                  const ForwardCoefficients& k) {
    const PlanarWeights weights(k);
    int b = 0;
    for (; b + 2 <= blocks; b += 2) ForwardEight(dst + b * 8, src + b * 16, weights);
    for (; b < blocks; ++b) ForwardBlock(dst + b * 8, nullptr, src + b * 16, k);
    portable::RgbToYuy2Row(dst + blocks * 8, src + blocks * 16, 0, tail, k);
}

void Rgb24ToYuyvKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const ForwardCoefficients& k) {
    for (int g = 0; g < groups; ++g)
        ForwardPixels(dst + g * 8, nullptr, LoadRgb24Quad(src + g * 12), k);
    portable::Rgb24ToYuyvKernel(dst + groups * 8, src + groups * 12, 0, tail, k);
}

void YuyvToRgb24Kernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const InverseCoefficients& k, bool swap) {
    const int vector = std::max(0, VectorGroups(groups, tail));
    for (int g = 0; g < vector; ++g) {
        // Eight pixels as the 32-bit kernels make them, then their first three bytes each.
        alignas(16) std::uint8_t pixels[32];
        InverseRow(pixels, src + g * 16, 1, k, swap, Opaque);
        for (int i = 0; i < 8; ++i) std::memcpy(dst + g * 24 + i * 3, pixels + i * 4, 3);
    }
    portable::YuyvToRgb24Kernel(dst + vector * 24, src + vector * 16, groups - vector, tail, k,
                                swap);
}

void YuyvToArgbAlphaKernel(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                           int groups, int tail, const InverseCoefficients& k) {
    YuyvToArgb(dst, src, alpha, groups, tail, k, false);
}

void YuyvToArgbAlphaKernelSwapped(std::uint8_t* dst, const std::uint8_t* src,
                                  const std::uint8_t* alpha, int groups, int tail,
                                  const InverseCoefficients& k) {
    YuyvToArgb(dst, src, alpha, groups, tail, k, true);
}

void YuyvToArgbOpaqueKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                            const InverseCoefficients& k) {
    YuyvToArgb(dst, src, nullptr, groups, tail, k, false);
}

void YuyvToArgbOpaqueKernelSwapped(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                                   const InverseCoefficients& k) {
    YuyvToArgb(dst, src, nullptr, groups, tail, k, true);
}

void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, const InverseCoefficients& k,
                     bool swap) {
    // Every group reads its next group's first chroma sample: the tail holds at least one.
    const int vector = tail >= 1 ? groups : std::max(0, groups - 1);
    const __m128i zero = _mm_setzero_si128();
    for (int g = 0; g < vector; ++g) {
        const __m128i y16 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y + g * 8)), zero);
        const __m128i tb = ChromaOfGroup(cb + g * 4), tr = ChromaOfGroup(cr + g * 4);
        const __m128i cbTerm =
            _mm_unpacklo_epi16(_mm_adds_epi16(tb, tb), _mm_adds_epi16(tb, _mm_srli_si128(tb, 2)));
        const __m128i crTerm =
            _mm_unpacklo_epi16(_mm_adds_epi16(tr, tr), _mm_adds_epi16(tr, _mm_srli_si128(tr, 2)));
        StoreYcbcrPixels(reinterpret_cast<std::uint8_t*>(dst + g * 8),
                         InverseLanes(_mm_slli_epi16(y16, 5), cbTerm, crTerm, k),
                         _mm_set1_epi16(255), swap);
    }
    portable::PlanarRowToArgb(dst + vector * 8, y + vector * 8, cb + vector * 4, cr + vector * 4,
                              groups - vector, tail, k, swap);
}

void UpsampleChroma(ChromaStep s, std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                    ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    UpsamplePlane(s, cbOut, outStep, cb, blocks);
    UpsamplePlane(s, crOut, outStep, cr, blocks);
    const int done = blocks * 16;
    portable::UpsampleChroma(s, cbOut + done, crOut + done, outStep, {cb.row + done, cb.step},
                             {cr.row + done, cr.step}, 0, tail);
}

}  // namespace skin::engine::sse2

#endif
