// The gradient and distance span kernels with SSE2: four lanes a step, the progressions kept in
// the same four lanes as the portable kernels keep them, every product, sum, quotient and root
// in the same order (correctly rounded), so both builds give the same bits. Ramp lookups gather
// lane by lane through the shared entry rule.
#include "skin/engine/gradient_kernels.h"

#if defined(TARVEX_SKIN_HAS_SSE2_GRADIENTS)

#include <emmintrin.h>

#include <cstdint>

#include "skin/engine/sse2_lanes.h"

namespace skin::engine::sse2 {

namespace {

constexpr float kConicalA = 2.1666667f;
constexpr float kConicalB = 1.2416667f;

// Lane k of the first group is first + (k + lane0) x step; every group adds 4 x step.
struct Lanes {
    __m128 value;
    __m128 advance;
    Lanes(float first, float step, int lane0) {
        alignas(16) float v[4];
        for (int k = 0; k < 4; ++k) v[k] = first + static_cast<float>(k + lane0) * step;
        value = _mm_load_ps(v);
        advance = _mm_set1_ps(4.0f * step);
    }
    __m128 Next() {
        const __m128 v = value;
        value = _mm_add_ps(value, advance);
        return v;
    }
};

// Stores the first `count` (1..4) lanes.
template <typename T>
void StorePart(T* dst, const T (&lanes)[4], int count) {
    for (int k = 0; k < count; ++k) dst[k] = lanes[k];
}

void StoreFloats(float* dst, __m128 v, int count) {
    if (count == 4) {
        _mm_storeu_ps(dst, v);
        return;
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, v);
    StorePart(dst, lanes, count);
}

void StoreInts(std::int32_t* dst, __m128i v, int count) {
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    StorePart(dst, lanes, count);
}

void StorePixels(std::uint32_t* dst, __m128i v, int count) {
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    StorePart(dst, lanes, count);
}

// Up to four floats from `src` (the rest 0).
__m128 LoadFloats(const float* src, int count) {
    if (count == 4) return _mm_loadu_ps(src);
    alignas(16) float lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < count; ++k) lanes[k] = src[k];
    return _mm_load_ps(lanes);
}

// ramp8 of two pixels (one half, 16-bit lanes): t16 holds each pixel's position in its four
// lanes; a16 and b16 the end colours' channels.
__m128i RampHalf(__m128i t16, __m128i a16, __m128i b16) {
    const __m128i diff = _mm_slli_epi16(_mm_sub_epi16(a16, b16), 7);
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_slli_epi16(b16, 5), _mm_mulhi_epi16(t16, diff)), _mm_set1_epi16(16));
    return _mm_srai_epi16(_mm_max_epi16(sum, _mm_setzero_si128()), 5);
}

// Four pixels of ramp8(A, B, t) for four positions in 32-bit lanes (their low 16 bits signed).
__m128i RampPixels(__m128i t32, std::uint32_t a, std::uint32_t b) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(a)), zero);
    const __m128i b16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(b)), zero);
    // Each position's low half spread to the four channel lanes of its pixel.
    const __m128i low = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t32, _MM_SHUFFLE(2, 2, 0, 0)),
                                            _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i t01 = _mm_unpacklo_epi32(low, low), t23 = _mm_unpackhi_epi32(low, low);
    return _mm_packus_epi16(RampHalf(t01, a16, b16), RampHalf(t23, a16, b16));
}

// 1 / r2 x 1 / sqrt(r2), both correctly rounded.
__m128 InverseCube(__m128 r2) {
    const __m128 one = _mm_set1_ps(1.0f);
    return _mm_mul_ps(_mm_div_ps(one, r2), _mm_div_ps(one, _mm_sqrt_ps(r2)));
}

void RampLookups(std::uint32_t* dst, __m128 positions, int count, const std::uint32_t* ramp,
                 int rampSize) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, positions);
    for (int k = 0; k < count; ++k) dst[k] = RampEntryAt(ramp, rampSize, lanes[k]);
}

int Count(int n, int i) { return n - i < 4 ? n - i : 4; }

}  // namespace

void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n) {
    for (int i = 0; i < n; i += 4) {
        alignas(16) std::int32_t t[4] = {0, 0, 0, 0};
        for (int k = 0; k < Count(n, i); ++k) t[k] = positions[i + k];
        StorePixels(dst + i, RampPixels(_mm_load_si128(reinterpret_cast<const __m128i*>(t)), a, b),
                    Count(n, i));
    }
}

void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n) {
    Lanes p(start, step, 1);
    for (int i = 0; i < n; i += 4)
        StorePixels(dst + i, RampPixels(_mm_cvtps_epi32(p.Next()), a, b), Count(n, i));
}

void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n) {
    Lanes pos(x - x0, 1.0f, 0);
    const __m128 half = _mm_add_ps(_mm_loadu_ps(base), _mm_set1_ps(0.5f));
    const __m128 span = _mm_sub_ps(_mm_loadu_ps(pB), _mm_loadu_ps(pA));
    const __m128 s = _mm_set1_ps(scale);
    for (int i = 0; i < n; i += 4) {
        alignas(16) float at[4];
        _mm_store_ps(at, pos.Next());
        for (int k = 0; k < Count(n, i); ++k) {
            // One pixel's four channels a vector.
            const __m128 v = _mm_add_ps(half, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(at[k]), span), s));
            const __m128i r = _mm_cvtps_epi32(v);
            dst[i + k] = LanesToPixel(r);
        }
    }
}

void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset) {
    Lanes p(start + offset, step, 0);
    for (int i = 0; i < n; i += 4) {
        const __m128 x = p.Next();
        StoreFloats(dst + i, _mm_mul_ps(x, x), Count(n, i));
    }
}

void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k) {
    Lanes p(start + offset, step, 0);
    const __m128 kv = _mm_set1_ps(k);
    for (int i = 0; i < n; i += 4) {
        const __m128 x = p.Next(), x2 = _mm_mul_ps(x, x);
        StoreFloats(sq + i, x2, Count(n, i));
        StoreFloats(lin + i, _mm_mul_ps(kv, x), Count(n, i));
        StoreFloats(quart + i, _mm_mul_ps(x2, x2), Count(n, i));
    }
}

void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale) {
    const __m128 y = _mm_set1_ps(dy2), s = _mm_set1_ps(scale);
    for (int i = 0; i < n; i += 4) {
        const __m128 d = _mm_add_ps(LoadFloats(dx2 + i, Count(n, i)), y);
        RampLookups(dst + i, _mm_mul_ps(s, _mm_sqrt_ps(d)), Count(n, i), ramp, rampSize);
    }
}

void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset) {
    const __m128 y = _mm_set1_ps(y2), kv = _mm_set1_ps(k), off = _mm_set1_ps(offset);
    const __m128 a = _mm_set1_ps(kConicalA), b = _mm_set1_ps(kConicalB);
    for (int i = 0; i < n; i += 4) {
        const int c = Count(n, i);
        const __m128 s = LoadFloats(sq + i, c);
        const __m128 terms = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, a), y), _mm_mul_ps(LoadFloats(quart + i, c), b)),
            kv);
        const __m128 v = _mm_add_ps(
            _mm_mul_ps(_mm_mul_ps(terms, LoadFloats(lin + i, c)), InverseCube(_mm_add_ps(s, y))),
            off);
        RampLookups(dst + i, v, c, ramp, rampSize);
    }
}

void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset) {
    const __m128 y = _mm_set1_ps(y2), mv = _mm_set1_ps(m), off = _mm_set1_ps(offset);
    const __m128 a = _mm_set1_ps(kConicalA), bk = _mm_set1_ps(kConicalB * k);
    for (int i = 0; i < n; i += 4) {
        const int c = Count(n, i);
        const __m128 s = LoadFloats(sq + i, c);
        const __m128 terms =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(s, a), y), LoadFloats(quart + i, c)), bk);
        const __m128 v =
            _mm_add_ps(_mm_mul_ps(_mm_mul_ps(terms, mv), InverseCube(_mm_add_ps(s, y))), off);
        RampLookups(dst + i, v, c, ramp, rampSize);
    }
}

void NegateFloatSpan(float* dst, const float* src, int n) {
    for (int i = 0; i < n; i += 4)
        StoreFloats(dst + i, _mm_sub_ps(_mm_setzero_ps(), LoadFloats(src + i, Count(n, i))),
                    Count(n, i));
}

void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step) {
    const __m128 low = _mm_set1_ps(lo), high = _mm_set1_ps(hi);
    const __m128 pv = _mm_set1_ps(p), qv = _mm_set1_ps(q);
    for (int i = 0; i < n; i += 4) {
        // The coordinates are exact 64-bit products turned into float once, as in the plain
        // build; the limits keep a NaN (max(lo, NaN) and min(hi, NaN) give the NaN).
        alignas(16) float x[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < Count(n, i); ++k)
            x[k] = static_cast<float>(static_cast<std::int64_t>(start) +
                                      static_cast<std::int64_t>(i + k) * step);
        const __m128 xv = _mm_load_ps(x);
        auto limited = [&](__m128 v) { return _mm_min_ps(high, _mm_max_ps(low, v)); };
        StoreInts(outA + i, _mm_cvtps_epi32(limited(_mm_add_ps(pv, xv))), Count(n, i));
        StoreInts(outB + i, _mm_cvtps_epi32(limited(_mm_sub_ps(qv, xv))), Count(n, i));
    }
}

}  // namespace skin::engine::sse2

#endif
