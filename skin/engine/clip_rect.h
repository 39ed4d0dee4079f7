// The geometry every rectangle operation of the engine passes first: three clippers (unscaled
// blits, fills, scaled blits) and the row-pattern step of the unscaled blits. Each answers 1 when
// something is left to draw and 0 when nothing is; after 0 the values passed by reference may be
// partly rewritten and callers discard them. None of them touches a pixel or allocates.
//
// The optional clip rectangle is in destination pixels (right and bottom exclusive); it is first
// cut to the destination image. Null stands for the whole image. Arithmetic on positions and
// sizes is done in 64 bits, so extreme rectangles are refused instead of wrapping.
#pragma once

#include "platform/win_types.h"

namespace skin::engine {

// Which destination rows a blit draws: 0 every row; 1 even rows, 2 odd rows; 3..6 rows with
// y % 4 == pattern - 3; 7 every step-th row from the first with y % step == phase. Others none.
enum RowPattern : int {
    kEveryRow = 0,
    kEvenRows = 1,
    kOddRows = 2,
    kQuarterRows0 = 3,
    kQuarterRows3 = 6,
    kSteppedRows = 7,
};

// Unscaled blit: cuts the destination rectangle (dx, dy, w, h) and the source start (sx, sy)
// together, to the destination image and clip and to the source image. On 1, outW and outH are
// the final size (equal to w and h).
int ClipBlitRect(int& dx, int& dy, int& w, int& h, int dstW, int dstH, int& sx, int& sy, int& outW,
                 int& outH, int srcW, int srcH, const RECT* clip);

// Fill: cuts (dx, dy, w, h) to the image and the clip.
int ClipFillRect(int& dx, int& dy, int& w, int& h, int dstW, int dstH, const RECT* clip);

// Scaled blit: cuts both rectangles in step. minSpan is 1 for bilinear sampling (every side at
// least two pixels; scale = (sw - 1) / (dw - 1)) and 0 for the box filter (scale = sw / dw).
// Outputs: the scales (source pixels per destination pixel), the source position of the first
// kept destination pixel, the destination row step, the first drawn row (0 or 1) and the row
// increment. Only row patterns 0, 1 and 2 are accepted.
int ClipScaledBlitRect(int& dx, int& dy, int& dw, int& dh, int dstW, int dstH, int& sx, int& sy,
                       int& sw, int& sh, int srcW, int srcH, int minSpan, float& scaleX,
                       float& scaleY, float& srcX, float& srcY, int& dstRowStep, int& firstRow,
                       int& rowInc, int pattern, const RECT* clip);

// The row pattern of an unscaled blit: moves dy and sy to the first drawn row and sets the row
// steps (pixels; srcW is the source's row length in whatever unit its rows step by) and the row
// loop increment. effH is the destination height cut to the clip's bottom.
int ApplyRowPattern(int& dy, int& dstRowStep, int dstW, int effH, int& sy, int& srcRowStep,
                    int srcW, int srcH, int& rowInc, int pattern, int step, int phase);

}  // namespace skin::engine
