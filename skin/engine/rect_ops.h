// Rectangle operations on 32-bit images and 8-bit planes: fills, alpha-channel operations, the
// checkerboard, and coverage masks combined into an image's alpha or into another plane. Each
// clips first (clip_rect.h) and hands every row to one span kernel; nothing outside the image or
// the clip rectangle is written.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace skin::engine {

// What FillRectAlphaOps does to the alpha byte: 0 set it, 1 set it where the pixel equals the
// colour, 2 where it differs, 3 scale it by the value ((a x value + 255) >> 8). Others nothing.
enum AlphaOpKind : int {
    kAlphaSet = 0,
    kAlphaSetWhere = 1,
    kAlphaSetWhereNot = 2,
    kAlphaScale = 3
};

// What FillPlaneRect does with the constant v: 0 intersect, 1 intersect with 255 - v, 2 reverse
// exclude, 3 set, 4 union, 5 union with 255 - v. Others nothing.
enum PlaneFillKind : int {
    kPlaneIntersect = 0,
    kPlaneIntersectInverse = 1,
    kPlaneReverseExclude = 2,
    kPlaneSet = 3,
    kPlaneUnion = 4,
    kPlaneUnionInverse = 5,
};

// --- 32-bit rectangles (image, x, y, w, h, image width and height, clip, operands) ----------

void FillRectSolid(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                   const RECT* clip, std::uint32_t colour);
// Colour from `other` (same size as the image) at the same place, alpha = a(d) x a(s) >> 8.
void CopyRectColourScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                              int imageH, const RECT* clip, const std::uint32_t* other);
void FillRectColourScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                              int imageH, const RECT* clip, std::uint32_t colour);
// colours[r] for the r-th row of the clipped rectangle.
void FillRectRowColoursScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                                  int imageH, const RECT* clip, const std::uint32_t* colours);
void FillRectKeepAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                       const RECT* clip, std::uint32_t colour);
void FillRectAlphaOps(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                      const RECT* clip, int value, int kind, std::uint32_t colour);
// values[r] for the r-th row of the clipped rectangle.
void FillRectAlphaOpsPerRow(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                            int imageH, const RECT* clip, const std::uint32_t* values, int kind,
                            std::uint32_t colour);

// The same fill, answering 1 when something was written.
int FillRectSolidCounted(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                         const RECT* clip, std::uint32_t colour);

// --- Planes ----------------------------------------------------------------------------------

// 1 when something was written; 0 for a null plane, nothing left after clipping or an unknown
// kind.
int FillPlaneRect(std::uint8_t* plane, int x, int y, int w, int h, int planeW, int planeH,
                  int pitch, const RECT* clip, int value, int kind);

// Squares of n pixels, colour a at the top-left, alternating along rows and between bands.
// Nothing for a null image, a non-positive size or square, or scratch memory that cannot be had.
void FillCheckerboard(std::uint32_t* image, int imageW, int imageH, int n, std::uint32_t a,
                      std::uint32_t b);

// --- Coverage masks (MaskCombineMode of mask_kernels.h) --------------------------------------
// Equal sizes go to the unscaled worker (row patterns 0-7 with step 1 and phase 1), others to
// the bilinear worker (patterns 0-2). 1 after drawing; 0 for null pointers, failed clipping or
// row pattern, a mode outside 0..6, or scratch memory that cannot be had.

int ApplyAlphaMask(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                   const std::uint8_t* mask, int maskX, int maskY, int maskW, int maskH,
                   int maskWidth, int maskHeight, int maskPitch, int mode, int pattern,
                   const RECT* clip);
int ApplyAlphaMaskUnscaled(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                           const std::uint8_t* mask, int maskX, int maskY, int maskWidth,
                           int maskHeight, int maskPitch, int mode, int pattern, const RECT* clip,
                           int step, int phase);
int ApplyAlphaMaskScaled(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                         const std::uint8_t* mask, int maskX, int maskY, int maskW, int maskH,
                         int maskWidth, int maskHeight, int maskPitch, int mode, int pattern,
                         const RECT* clip);

int CombinePlanes(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                  int dstPitch, const std::uint8_t* src, int sx, int sy, int sw, int sh, int srcW,
                  int srcH, int srcPitch, int mode, int pattern, const RECT* clip);
int CombinePlanesUnscaled(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                          int dstPitch, const std::uint8_t* src, int sx, int sy, int srcW, int srcH,
                          int srcPitch, int mode, int pattern, const RECT* clip, int step,
                          int phase);
int CombinePlanesScaled(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                        int dstPitch, const std::uint8_t* src, int sx, int sy, int sw, int sh,
                        int srcW, int srcH, int srcPitch, int mode, int pattern, const RECT* clip);

}  // namespace skin::engine
