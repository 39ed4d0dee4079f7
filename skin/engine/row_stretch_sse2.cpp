// The resamplers' row kernels with SSE2: the stretch mixes four gathered pixel pairs a step in
// 16-bit lanes, the 4:2:2 scaler handles one sample's four channels a vector. The same integer
// and float operations in the same order as the portable kernels, so the same bits.
#include "skin/engine/row_stretch.h"

#if defined(TARVEX_SKIN_HAS_SSE2_STRETCH)

#include <emmintrin.h>

namespace skin::engine::sse2 {

namespace {

// ((256 - w) p + w q) >> 8 per byte of two pixels (one half of the vector), w per pixel in all
// four of its 16-bit lanes: at most 256 x 255, so unsigned 16-bit arithmetic is exact.
__m128i MixHalf(__m128i p16, __m128i q16, __m128i w16) {
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), w16);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(inverse, p16), _mm_mullo_epi16(w16, q16)),
                          8);
}

}  // namespace

void StretchRow(std::uint32_t* dst, const std::uint32_t* src, int srcWidth, int length,
                const std::int32_t* index, const std::uint8_t* fraction) {
    const __m128i zero = _mm_setzero_si128();
    int j = 0;
    for (; j + 4 <= length; j += 4) {
        // A position past the row mixes two zeros; a weight of 0 gives the first pixel itself.
        alignas(16) std::uint32_t p[4], q[4];
        alignas(16) std::uint16_t w[8];
        for (int i = 0; i < 4; ++i) {
            const int k = index[j + i];
            p[i] = k < srcWidth ? src[k] : 0;
            q[i] = k + 1 < srcWidth ? src[k + 1] : 0;
        }
        for (int i = 0; i < 4; ++i) w[i] = fraction[j + i];
        const __m128i pv = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i qv = _mm_load_si128(reinterpret_cast<const __m128i*>(q));
        // Weights spread to the four channel lanes of their pixel: w0 x4, w1 x4 | w2 x4, w3 x4.
        const __m128i w4 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w));
        const __m128i spread = _mm_unpacklo_epi16(w4, w4);
        const __m128i wLo = _mm_unpacklo_epi32(spread, spread);
        const __m128i wHi = _mm_unpackhi_epi32(spread, spread);
        const __m128i lo = MixHalf(_mm_unpacklo_epi8(pv, zero), _mm_unpacklo_epi8(qv, zero), wLo);
        const __m128i hi = MixHalf(_mm_unpackhi_epi8(pv, zero), _mm_unpackhi_epi8(qv, zero), wHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_packus_epi16(lo, hi));
    }
    portable::StretchRow(dst + j, src, srcWidth, length - j, index + j, fraction + j);
}

void ScaleSampleRow(YuyvSample* out, const YuyvSample* upper, const YuyvSample* lower, int srcW,
                    int outW, float fy, float sx) {
    const __m128 top = _mm_set1_ps(1.0f - fy), bottom = _mm_set1_ps(fy);
    const __m128 low = _mm_set1_ps(-1.0f), high = _mm_set1_ps(256.0f);
    auto mixed = [&](int k) {
        return _mm_add_ps(_mm_mul_ps(top, _mm_load_ps(upper[k].v)),
                          _mm_mul_ps(bottom, _mm_load_ps(lower[k].v)));
    };
    float u = 0.0f;
    for (int x = 0; x < outW; ++x, u += sx) {
        const int k = static_cast<int>(u);
        if (k >= srcW) {
            _mm_store_ps(out[x].v, _mm_setzero_ps());
            continue;
        }
        const float fx = u - static_cast<float>(k);
        __m128 v = _mm_mul_ps(_mm_set1_ps(1.0f - fx), mixed(k));
        if (k + 1 < srcW) v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(fx), mixed(k + 1)));
        // To the nearest byte, ties to even: held to -1 .. 256 first (the same bytes after the
        // limits, and no conversion overflows), rounded, limited, back to float.
        const __m128i r = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(v, low), high));
        const __m128i limited = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_packus_epi16(_mm_packs_epi32(r, r), r), _mm_setzero_si128()),
            _mm_setzero_si128());
        _mm_store_ps(out[x].v, _mm_cvtepi32_ps(limited));
    }
}

}  // namespace skin::engine::sse2

#endif
