// The affine sampling kernels with SSE2: the set-up computes four pixels' texture positions and
// weights a vector, the sampler one pixel's four channels a vector after the same edge rule. The
// float operations are the portable kernels', in the same order, so the bits are the same.
#include "skin/engine/affine_kernels.h"

#if defined(TARVEX_SKIN_HAS_SSE2_AFFINE)

#include <emmintrin.h>

#include "skin/engine/sse2_lanes.h"

namespace skin::engine::sse2 {

void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n) {
    const float sw = static_cast<float>(width - 1), sh = static_cast<float>(height - 1);
    const __m128 u0 = _mm_set1_ps(start[0] * sw), v0 = _mm_set1_ps(start[1] * sh);
    const __m128 du = _mm_set1_ps(step[0] * sw), dv = _mm_set1_ps(step[1] * sh);
    const __m128 lowest = _mm_set1_ps(-2.0e9f), highest = _mm_set1_ps(2.0e9f);
    const __m128 one = _mm_set1_ps(1.0f);
    for (int i = 0; i < n; i += 4) {
        const int count = n - i < 4 ? n - i : 4;
        const __m128 index =
            _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(i), _mm_set_epi32(3, 2, 1, 0)));
        const __m128 u = _mm_add_ps(u0, _mm_mul_ps(index, du));
        const __m128 v = _mm_add_ps(v0, _mm_mul_ps(index, dv));
        // Held to what an int holds (a NaN stays NaN and truncates as the plain build's does),
        // then truncated toward zero.
        const __m128i iu = _mm_cvttps_epi32(_mm_min_ps(highest, _mm_max_ps(lowest, u)));
        const __m128i iv = _mm_cvttps_epi32(_mm_min_ps(highest, _mm_max_ps(lowest, v)));
        const __m128 wxv = _mm_sub_ps(one, _mm_sub_ps(u, _mm_cvtepi32_ps(iu)));
        const __m128 wyv = _mm_sub_ps(one, _mm_sub_ps(v, _mm_cvtepi32_ps(iv)));
        alignas(16) float x[4], y[4], xy[4];
        alignas(16) std::int32_t cu[4], cv[4];
        _mm_store_ps(x, wxv);
        _mm_store_ps(y, wyv);
        _mm_store_ps(xy, _mm_mul_ps(wxv, wyv));
        _mm_store_si128(reinterpret_cast<__m128i*>(cu), iu);
        _mm_store_si128(reinterpret_cast<__m128i*>(cv), iv);
        for (int k = 0; k < count; ++k) {
            const int x0 = LimitToImage(cu[k], width),
                      x1 = LimitToImage(std::int64_t{cu[k]} + 1, width);
            const int y0 = LimitToImage(cv[k], height),
                      y1 = LimitToImage(std::int64_t{cv[k]} + 1, height);
            std::int32_t* o = offsets + 4 * (i + k);
            o[0] = y0 * pitch + x0;
            o[1] = y0 * pitch + x1;
            o[2] = y1 * pitch + x0;
            o[3] = y1 * pitch + x1;
            wx[i + k] = x[k];
            wy[i + k] = y[k];
            wxy[i + k] = xy[k];
        }
    }
}

void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n) {
    const __m128 low = _mm_set1_ps(-1.0f), high = _mm_set1_ps(256.0f);
    for (int i = 0; i < n; ++i) {
        std::uint32_t tl = base[0][offsets[4 * i + 0]], tr = base[1][offsets[4 * i + 1]];
        std::uint32_t bl = base[2][offsets[4 * i + 2]], br = base[3][offsets[4 * i + 3]];
        ApplyEdgeRule(tl, tr, bl, br);
        const __m128 TL = PixelLanesAsFloat(tl), TR = PixelLanesAsFloat(tr);
        const __m128 BL = PixelLanesAsFloat(bl), BR = PixelLanesAsFloat(br);
        // BR + wx (BL - BR) + wy (TR - BR) + wxy (TL - BL - TR + BR), left to right.
        __m128 v = _mm_add_ps(BR, _mm_mul_ps(_mm_set1_ps(wx[i]), _mm_sub_ps(BL, BR)));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(wy[i]), _mm_sub_ps(TR, BR)));
        v = _mm_add_ps(
            v, _mm_mul_ps(_mm_set1_ps(wxy[i]), _mm_add_ps(_mm_sub_ps(_mm_sub_ps(TL, BL), TR), BR)));
        // Nearest, ties to even, limited to a byte (held to -1 .. 256 first: same bytes).
        const __m128i r = _mm_cvtps_epi32(_mm_min_ps(high, _mm_max_ps(low, v)));
        dst[i] = LanesToPixel(r);
    }
}

}  // namespace skin::engine::sse2

#endif
