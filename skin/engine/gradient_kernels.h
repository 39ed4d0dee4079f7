// Gradient rows: linear colour ramps (from a position table, from a float start and step, or
// per channel in float), the float distance terms radial and conical gradients are built from,
// and the radial and conical ramp lookups. Float progressions run four pixels at a time: the
// first four positions are start + {0, 1, 2, 3} x step (GradientSpan: {1, 2, 3, 4}) and every
// group of four adds 4 x step, so a row gives the same values however it is split. nearest() is
// rounding to the nearest integer, ties to even; square roots and reciprocals are correctly
// rounded.
#pragma once

#include <cstdint>

namespace skin::engine {

// ramp8(A, B, t) per byte: min(255, max(0, 32 b + mulhi(t, 128 (a - b)) + 16) >> 5), t a signed
// 16-bit Q14 position (0 gives B, 16384 gives A).
std::uint32_t Ramp8(std::uint32_t a, std::uint32_t b, int t);

void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n);
// Pixel i: ramp8(A, B, nearest(start + (i + 1) x step)) taken as a signed 16-bit value.
void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n);
// Per channel c (blue, green, red, alpha): nearest(base[c] + 0.5 + (x - x0 + i) x (pB[c] -
// pA[c]) x scale), limited to 0..255.
void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n);
// dst[i] = (start + offset + i x step)^2.
void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset);
// With x = start + offset + i x step: sq = x^2, lin = k x, quart = x^4.
void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k);
// ramp[nearest(scale x sqrt(dx2[i] + dy2))]. Indexes outside the ramp's rampSize entries are
// held at its ends.
void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale);
// ramp[nearest((sq x 2.1666667 x y2 + quart x 1.2416667 + k) x lin / r^3 + offset)],
// r^2 = sq + y2; indexes held to the ramp as above.
void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset);
// ramp[nearest((sq x 2.1666667 x y2 + quart + 1.2416667 x k) x m / r^3 + offset)].
void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset);
// dst[i] = 0 - src[i] (so +0 stays +0).
void NegateFloatSpan(float* dst, const float* src, int n);
// With x = start + i x step: outA[i] = nearest(clamp(p + x, lo, hi)), outB[i] =
// nearest(clamp(q - x, lo, hi)).
void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step);

// The ramp entry at a position: nearest(position) held to 0 .. rampSize - 1 (NaN: entry 0; an
// empty ramp gives 0).
std::uint32_t RampEntryAt(const std::uint32_t* ramp, int rampSize, float position);

// The two builds of the span kernels above (pixel_kernels.h): `portable` in plain C++ and
// `sse2` four lanes a step, the same float operations in the same order, so the same bits.
namespace portable {
void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n);
void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n);
void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n);
void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset);
void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k);
void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale);
void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset);
void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset);
void NegateFloatSpan(float* dst, const float* src, int n);
void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_GRADIENTS 1
namespace sse2 {
void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n);
void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n);
void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n);
void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset);
void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k);
void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale);
void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset);
void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset);
void NegateFloatSpan(float* dst, const float* src, int n);
void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step);
}  // namespace sse2
namespace gradient_active = sse2;
#else
namespace gradient_active = portable;
#endif

}  // namespace skin::engine
