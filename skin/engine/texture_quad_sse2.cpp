// The textured quadrilateral's sampling kernels with SSE2. The perspective set-up keeps the plain
// build's running sums (they add up serially) and takes the divisions, products and limits four
// pixels a vector; the sampler interpolates one pixel's four channels a vector after the same
// opaque-first rule. Same operations, same order, same bits.
#include "skin/engine/texture_quad.h"

#if defined(TARVEX_SKIN_HAS_SSE2_QUAD)

#include <emmintrin.h>

#include <algorithm>

#include "skin/engine/sse2_lanes.h"

namespace skin::engine::sse2 {

namespace {

// u >= -1 ? min(u, top) : (u < -1 ? -1 : 0): a NaN goes to 0.
__m128 HoldPosition(__m128 u, __m128 top) {
    const __m128 number = _mm_cmpord_ps(u, u);
    const __m128 held = _mm_min_ps(_mm_max_ps(u, _mm_set1_ps(-1.0f)), top);
    return _mm_and_ps(number, held);
}

}  // namespace

void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy) {
    const float a = static_cast<float>(textureWidth - 1), b = static_cast<float>(textureHeight - 1);
    const int lastColumn = textureWidth - 1, lastRow = textureHeight - 1;
    float g = a * start.uOverW, h = b * start.vOverW, z = start.invW;
    const float dg = a * step.uOverW, dh = b * step.vOverW, dz = step.invW;
    const __m128 one = _mm_set1_ps(1.0f), right = _mm_set1_ps(a + 1.0f),
                 bottom = _mm_set1_ps(b + 1.0f);
    for (int i = 0; i < count; i += 4) {
        const int n = std::min(count - i, 4);
        alignas(16) float gs[4] = {0, 0, 0, 0}, hs[4] = {0, 0, 0, 0}, zs[4] = {1, 1, 1, 1};
        for (int k = 0; k < n; ++k, g += dg, h += dh, z += dz) {
            gs[k] = g;
            hs[k] = h;
            zs[k] = z;
        }
        const __m128 w = _mm_div_ps(one, _mm_load_ps(zs));
        const __m128 u = HoldPosition(_mm_mul_ps(_mm_load_ps(gs), w), right);
        const __m128 v = HoldPosition(_mm_mul_ps(_mm_load_ps(hs), w), bottom);
        const __m128i iu = _mm_cvttps_epi32(u), iv = _mm_cvttps_epi32(v);
        const __m128 x = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(iu), one), u);
        const __m128 y = _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(iv), one), v);
        alignas(16) float xs[4], ys[4], xys[4];
        alignas(16) std::int32_t cu[4], cv[4];
        _mm_store_ps(xs, x);
        _mm_store_ps(ys, y);
        _mm_store_ps(xys, _mm_mul_ps(x, y));
        _mm_store_si128(reinterpret_cast<__m128i*>(cu), iu);
        _mm_store_si128(reinterpret_cast<__m128i*>(cv), iv);
        for (int k = 0; k < n; ++k) {
            fx[i + k] = xs[k];
            fy[i + k] = ys[k];
            fxy[i + k] = xys[k];
            const int column = std::clamp(cu[k], 0, lastColumn),
                      row = std::clamp(cv[k], 0, lastRow);
            std::int32_t* q = indices + 4 * (i + k);
            q[0] = column + pitch * row;
            q[1] = q[0] + (column == lastColumn ? 0 : 1);
            q[2] = q[0] + (row == lastRow ? 0 : pitch);
            q[3] = q[1] + (row == lastRow ? 0 : pitch);
        }
    }
}

void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy) {
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
    for (int i = 0; i < count; ++i) {
        const std::int32_t* q = indices + 4 * i;
        const std::uint32_t raw[4] = {texture[q[0]], texture[q[1]], texture[q[2]], texture[q[3]]};
        std::uint32_t colours[4];
        OpaqueFirstTexels(raw, colours);
        // Colour channels from the chosen texels, alpha from the raw ones.
        __m128i t[4];
        for (int k = 0; k < 4; ++k)
            t[k] = PixelLanes((colours[k] & 0x00FFFFFFu) | (raw[k] & 0xFF000000u));
        const __m128i &a = t[0], &b = t[1], &c = t[2], &d = t[3];
        // d + (a + d - b - c) fxy + (c - d) fx + (b - d) fy, added in that order.
        __m128 v = _mm_cvtepi32_ps(d);
        v = _mm_add_ps(
            v, _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(_mm_sub_epi32(_mm_add_epi32(a, d), b), c)),
                          _mm_set1_ps(fxy[i])));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(c, d)), _mm_set1_ps(fx[i])));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(b, d)), _mm_set1_ps(fy[i])));
        // Not above 0 (a NaN included): 0; else at most 255, truncated.
        const __m128i r = _mm_and_si128(_mm_castps_si128(_mm_cmpgt_ps(v, zero)),
                                        _mm_cvttps_epi32(_mm_min_ps(v, top)));
        out[i] = LanesToPixel(r);
    }
}

}  // namespace skin::engine::sse2

#endif
