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

}  // namespace skin::engine
