// The blur's line kernels with SSE2: one pixel's channels a float vector for the alpha
// (un)premultiplication, four floats a vector for the clamped sums. The same float operations as
// the portable kernels, so the same bytes.
#include "skin/engine/blur.h"

#if defined(TARVEX_SKIN_HAS_SSE2_BLUR_LINES)

#include <emmintrin.h>

#include <cstring>

#include "skin/engine/sse2_lanes.h"

namespace skin::engine::sse2 {

namespace {

__m128 ChannelsOf(const std::uint8_t* px) {
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    return PixelLanesAsFloat(word);
}

// The three colour bytes of `values` (truncated, at most 255) with the pixel's own alpha.
void StoreColours(std::uint8_t* px, __m128 values) {
    const std::uint8_t alpha = px[3];
    const std::uint32_t word = LanesToPixel(_mm_cvttps_epi32(values));
    std::memcpy(px, &word, 3);
    px[3] = alpha;
}

}  // namespace

void PremultiplyLine(std::uint8_t* line, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* px = line + 4 * i;
        const float factor = static_cast<float>(px[3]) / 255.0f;
        StoreColours(px, _mm_mul_ps(ChannelsOf(px), _mm_set1_ps(factor)));
    }
}

void UnpremultiplyLine(std::uint8_t* line, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* px = line + 4 * i;
        if (px[3] == 0 || px[3] == 255) continue;
        const float factor = 255.0f / static_cast<float>(px[3]);
        StoreColours(px, _mm_mul_ps(ChannelsOf(px), _mm_set1_ps(factor)));
    }
}

void AddFloatsClamped(const float* a, const float* b, std::uint8_t* out, std::ptrdiff_t n) {
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 sum = _mm_add_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i));
        // Above 0 (not a NaN): truncated, at most 255; else 0.
        const __m128i r = _mm_and_si128(_mm_castps_si128(_mm_cmpgt_ps(sum, zero)),
                                        _mm_cvttps_epi32(_mm_min_ps(sum, top)));
        const std::uint32_t word = LanesToPixel(r);  // the four sums as four bytes
        std::memcpy(out + i, &word, 4);
    }
    portable::AddFloatsClamped(a + i, b + i, out + i, n - i);
}

}  // namespace skin::engine::sse2

#endif
