// Thin straight lines drawn straight into 32-bit pixels, antialiased: the links and borders of a
// map are thousands of short bands a few pixels wide, which cairo's general stroker and scan
// converter take tens of milliseconds to draw at 1920 x 1080.
#pragma once

#include <cstdint>
#include <limits>

#include "gis/map_renderer.h"

namespace gis {

// The widest line drawn here; wider ones go to cairo.
constexpr double kThinLineMaxWidth = 8;

// Blends a band `width` pixels wide (0 < width <= kThinLineMaxWidth) from (x0, y0) to (x1, y1)
// in client pixels (pixel (i, j) covers [i, i + 1) x [j, j + 1)), with square ends at the end
// points, in the colour 0x00RRGGBB, into the target's pixels (assumed opaque). Each column of an
// x-major band (or row of a y-major one) is covered over the band's thickness across it; the
// ends cut it square to its direction, softened over one pixel. Parts outside the target are
// left out, and a band with a coordinate that is not finite draws nothing. Only the rows from
// `rowBegin` up to `rowEnd` are written; each pixel gets the value the whole band gives it, so
// bands of rows drawn apart (on threads of their own) make the same picture.
void BlendThinLine(const RenderTarget& target, double x0, double y0, double x1, double y1,
                   double width, std::uint32_t rgb, int rowBegin = 0,
                   int rowEnd = std::numeric_limits<int>::max());

}  // namespace gis
