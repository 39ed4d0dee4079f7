// Blits of one 32-bit image into another under a blend mode, and their front ends.
//
// Blend modes: 0 copy; 1 straight-alpha source over destination; 2 the same with the source
// alpha read as transparency; 3 and 4 the per-channel blends by source alpha (direct, inverse);
// 5 add and 6 burn of the over-weighted colours; 7-18 the separable layer modes (dodge, burn,
// multiply, screen, lighten, darken, difference, exclusion, hard light, soft light, min/max
// light, overlay); 19-22 draw nothing (the call still succeeds); 23 alpha eraser; 24 copy ANDed
// with a constant. Row patterns are those of clip_rect.h.
#pragma once

#include <cstdint>

#include "platform/win_types.h"
#include "skin/engine/pixel_image.h"

namespace skin::engine {

// The unscaled blit: (sx, sy) of the source onto (dx, dy, w, h) of the destination. 1 after
// drawing (modes 19-22 included), 0 for null images, nothing left after clipping or the row
// pattern, or a mode outside 0..24. `constant` serves mode 24; step and phase serve pattern 7.
int BlendBlit(std::uint32_t* dst, int dx, int dy, int w, int h, int dstW, int dstH,
              const std::uint32_t* src, int sx, int sy, int srcW, int srcH, int mode, int pattern,
              const RECT* clip, std::uint32_t constant, int step, int phase);

// Equal sizes go to BlendBlit, others to BlitScaledBilinear (modes 0-6, patterns 0-2 there).
int DrawPixels(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
               const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
               int mode, int pattern, const RECT* clip, std::uint32_t constant, int step,
               int phase);
// DrawPixels with constant 0xFFFFFFFF, step 1 and phase 1.
int DrawPixelsPlain(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                    const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcW, int srcH,
                    int mode, int pattern, const RECT* clip);
// Image records: equal sizes to BlendBlit (no clip), others to the bilinear (DrawImage) or the
// box-filter (DrawImageBox) scaled blit.
int DrawImage(const PixelImage& dstImage, int dw, int dh, const PixelImage& srcImage, int sw,
              int sh, int mode, int pattern);
int DrawImageBox(const PixelImage& dstImage, int dw, int dh, const PixelImage& srcImage, int sw,
                 int sh, int mode, int pattern);

// Applies blend mode 0-6 to one row of n pixels (the row operation the scaled blits share).
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, int mode);

// One pixel of layer modes 7-18 (dst under src), for the blit and for references.
std::uint32_t BlendLayerPixel(std::uint32_t dst, std::uint32_t src, int mode);

}  // namespace skin::engine
