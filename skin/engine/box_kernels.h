// The area-average kernels of the box filter: a vertical pass summing the source rows one
// destination row covers into float quadruples (blue, green, red, alpha; 16-byte aligned), and a
// horizontal pass summing those over the columns each destination pixel covers.
#pragma once

#include <cstdint>

#include "skin/engine/scaled_blit.h"

namespace skin::engine {

// For n columns from `src` (pitch bytes between rows): (row 0 x first + rows 1 .. taps - 2 +
// row taps - 1 x last) x scale. The middle rows are summed as integers per channel and turned
// into float once; the Fast form sums them in 16 bits, saturating at 65535.
void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps);
void BoxSumColumnsFast(float* dst, const std::uint32_t* src, int n, int pitch,
                       const BoxCoverage& weights, const float* scale, int taps);
// n destination pixels from the quadruples: pixel j sums taps[j] quadruples from k (the first
// times weights[j].first, the last times weights[j].last), times scale, rounded to nearest (ties
// to even) and limited to 0..255; the next pixel starts at k + taps[j] - 1.
void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale);

// The two builds of the kernels above (pixel_kernels.h): `portable` in plain C++ and `sse2` one
// pixel's four channels a vector, the same float operations in the same order, so the same bits.
namespace portable {
void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps, bool saturate);
void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_BOX 1
namespace sse2 {
void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps, bool saturate);
void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale);
}  // namespace sse2
namespace box_active = sse2;
#else
namespace box_active = portable;
#endif

}  // namespace skin::engine
