// A texture drawn onto a convex quadrilateral with perspective-correct texture coordinates, in
// three steps: `SetupQuadSpans` turns the corners into one horizontal span per destination row
// with start attributes and per-pixel increments, `SetupPerspectiveSamples` turns one span into
// texel indices and bilinear weights, and `SampleBilinearOpaqueFirst` fetches the texels, letting
// transparent texels take their opaque neighbours' colour so that soft edges do not darken.
//
// Texture corners (0, 0), (1, 0), (1, 1), (0, 1) map to quadrilateral corners 0, 1, 2, 3. The
// attributes interpolated across the screen are 1/W, U/W and V/W. Every division and root is
// correctly rounded (no reciprocal estimates), so the spans are the same on every processor.
#pragma once

#include <cstdint>

#include "skin/engine/pixel_image.h"

namespace skin::engine {

// A corner in homogeneous coordinates: the screen position is (X / W - ox, Y / W - oy).
struct QuadCorner {
    float x, y, z, w;  // z is carried along, not used
};

// 1/W, U/W, V/W at a point, in a 16-byte entry.
struct alignas(16) QuadAttributes {
    float invW, uOverW, vOverW, unused;
};

// The corners after the perspective divide: screen x, y and the three attributes.
struct PreparedCorner {
    float x, y;
    QuadAttributes a;
};

// For the four corners: r = 1 / W, then 1/W = r, U/W = U r, V/W = V r, x = X r - ox, y = Y r - oy
// (U = 0, 1, 1, 0 and V = 0, 0, 1, 1).
void PrepareQuadCorners(const QuadCorner corners[4], int ox, int oy, PreparedCorner out[4]);

// The destination is an image record whose drawable area is columns x .. width - 1 and rows
// y .. height - 1 (its corner is the clip's top-left, its size the clip's bottom-right), rows
// `width` pixels apart.
// Fills, for every destination row r inside the clip between the highest and the lowest corner
// row, start[r], step[r], spanAddress[r] and spanLength[r] (arrays of `height` entries; rows
// whose span is clipped away or empty get length 0 and a null address; rows outside the corner
// rows are not written), and the longest span in *maxLength. Gives 0 when the target, its
// pixels or an output is null, else 1 (corners that make no finite quadrilateral draw no span).
int SetupQuadSpans(const PixelImage* dst, int ox, int oy, const QuadCorner corners[4],
                   QuadAttributes* start, QuadAttributes* step, std::uint32_t** spanAddress,
                   int* spanLength, int* maxLength);

// For `count` pixels from `start`, advancing by `step`: the texel indices (top-left, top-right,
// bottom-left, bottom-right, four per pixel, into a texture of `pitch` pixels a row; neighbours
// past the last column or row repeat it) and the weights fx (left column), fy (top row), fx fy.
void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy);

// The pixels of a span from the samples above: alpha interpolated from the four texels' raw
// alphas, each colour channel from texels where transparent ones take an opaque neighbour's
// value (a transparent top row takes the bottom row's and the reverse, then a transparent
// top-left takes top-right's, bottom-left bottom-right's and bottom-right bottom-left's).
void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy);

// The opaque-first rule of SampleBilinearOpaqueFirst: from the raw texels top-left, top-right,
// bottom-left, bottom-right, the four whose colours are interpolated.
void OpaqueFirstTexels(const std::uint32_t raw[4], std::uint32_t colours[4]);

// The two builds of the sampling kernels (pixel_kernels.h): `portable`, and `sse2` with four
// pixels' positions a vector and one sample's channels a vector; the same bits.
namespace portable {
void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy);
void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_QUAD 1
namespace sse2 {
void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy);
void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy);
}  // namespace sse2
namespace quad_active = sse2;
#else
namespace quad_active = portable;
#endif

}  // namespace skin::engine
