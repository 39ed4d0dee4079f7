// Bilinear sampling along a straight line in texture space (rotation, skew): a set-up pass that
// turns texture positions into four texel offsets and three weights per destination pixel, and
// a sampling pass that keeps transparent texels from darkening the edges they border.
#pragma once

#include <cstdint>

namespace skin::engine {

// For destination pixel i, (u, v) = start * (width - 1, height - 1) + i * step * (width - 1,
// height - 1) in single precision; iu, iv their integer parts (toward zero), fx = u - iu,
// fy = v - iv. Writes offsets[4 i .. 4 i + 3] = the texels (iu, iv), (iu + 1, iv), (iu, iv + 1),
// (iu + 1, iv + 1), each coordinate limited to the image, as y * pitch + x (pitch in pixels); and
// wx = 1 - fx, wy = 1 - fy, wxy = wx * wy. start and step each point at a (u, v) pair.
void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n);

// Samples n pixels: base[0..3] are the image's first pixel (one per texel of the quad: top-left,
// top-right, bottom-left, bottom-right). Per channel nearest(BR + wx (BL - BR) + wy (TR - BR) +
// wxy (TL - BL - TR + BR)), limited to 0..255, after the edge rule: a transparent texel takes
// the colour (never the alpha) of an opaque neighbour, first between the rows, then within each
// row, so edges fade to transparency without a dark fringe. A transparent texel whose row
// neighbour is transparent too keeps the colour the rows gave it.
void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n);

// The edge rule of SampleBilinearKeepEdges on one quad of texels, in place.
void ApplyEdgeRule(std::uint32_t& tl, std::uint32_t& tr, std::uint32_t& bl, std::uint32_t& br);
// v held to 0 .. size - 1 (0 for an empty size).
int LimitToImage(std::int64_t v, int size);

// The two builds of the kernels above (pixel_kernels.h): `portable` and `sse2` (positions four
// pixels a vector, one pixel's channels a vector when sampling), the same bits.
namespace portable {
void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n);
void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_AFFINE 1
namespace sse2 {
void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n);
void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n);
}  // namespace sse2
namespace affine_active = sse2;
#else
namespace affine_active = portable;
#endif

}  // namespace skin::engine
