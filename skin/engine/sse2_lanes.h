// Lane helpers the engine's SSE2 kernels share: one pixel's four channel bytes (blue first) in
// the four 32-bit lanes of a vector, as integers or floats, and four 32-bit lanes back to the four
// bytes of a pixel, each limited to 0..255. Included only by the vector builds.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace skin::engine::sse2 {

inline __m128i PixelLanes(std::uint32_t pixel) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero),
                              zero);
}

inline __m128 PixelLanesAsFloat(std::uint32_t pixel) { return _mm_cvtepi32_ps(PixelLanes(pixel)); }

// Lane k becomes byte k: negative lanes 0, lanes above 255 255.
inline std::uint32_t LanesToPixel(__m128i lanes) {
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(lanes, lanes), lanes);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
}

}  // namespace skin::engine::sse2
