// The box filter's kernels with SSE2: one pixel's four channels in a float vector, summed with
// the same float operations in the same order as the portable kernels (the middle rows as
// integers first), so both give the same bits.
#include "skin/engine/box_kernels.h"

#if defined(TARVEX_SKIN_HAS_SSE2_BOX)

#include <emmintrin.h>

#include <cstddef>

#include "skin/engine/sse2_lanes.h"

namespace skin::engine::sse2 {

namespace {

const std::uint32_t* RowAt(const std::uint32_t* src, int pitch, int row) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(src) +
                                                  static_cast<std::ptrdiff_t>(pitch) * row);
}

}  // namespace

void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps, bool saturate) {
    const __m128 first = _mm_set1_ps(weights.first), last = _mm_set1_ps(weights.last);
    const __m128 scales = _mm_loadu_ps(scale);
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < n; ++k) {
        __m128 acc = _mm_mul_ps(PixelLanesAsFloat(src[k]), first);
        __m128i middle = zero;
        if (saturate) {
            // 16-bit lanes that stop at 65535: each step is min(sum + byte, 65535).
            for (int r = 1; r < taps - 1; ++r)
                middle = _mm_adds_epu16(
                    middle,
                    _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(RowAt(src, pitch, r)[k])),
                                      zero));
            middle = _mm_unpacklo_epi16(middle, zero);
        } else {
            for (int r = 1; r < taps - 1; ++r)
                middle = _mm_add_epi32(middle, PixelLanes(RowAt(src, pitch, r)[k]));
        }
        acc = _mm_add_ps(acc, _mm_cvtepi32_ps(middle));
        if (taps > 1)
            acc = _mm_add_ps(acc,
                             _mm_mul_ps(PixelLanesAsFloat(RowAt(src, pitch, taps - 1)[k]), last));
        _mm_storeu_ps(dst + k * 4, _mm_mul_ps(acc, scales));
    }
}

void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale) {
    const __m128 scales = _mm_loadu_ps(scale);
    // Values are held to -1 .. 256 before rounding: the same bytes after the limits, and no
    // conversion overflows.
    const __m128 low = _mm_set1_ps(-1.0f), high = _mm_set1_ps(256.0f);
    int k = 0;
    for (int j = 0; j < n; ++j) {
        const int t = taps[j];
        __m128 acc = _mm_mul_ps(_mm_loadu_ps(src + k * 4), _mm_set1_ps(weights[j].first));
        for (int m = 1; m < t - 1; ++m) acc = _mm_add_ps(acc, _mm_loadu_ps(src + (k + m) * 4));
        if (t > 1)
            acc = _mm_add_ps(
                acc, _mm_mul_ps(_mm_loadu_ps(src + (k + t - 1) * 4), _mm_set1_ps(weights[j].last)));
        const __m128 v = _mm_min_ps(_mm_max_ps(_mm_mul_ps(acc, scales), low), high);
        const __m128i rounded = _mm_cvtps_epi32(v);  // to nearest, ties to even
        dst[j] = LanesToPixel(rounded);
        k += t > 1 ? t - 1 : 0;
    }
}

}  // namespace skin::engine::sse2

#endif
