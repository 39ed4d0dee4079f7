// The pixel engine: row operations on 32-bit pixels (blue in the lowest byte, then green, red,
// alpha) and the rectangle operations built on them. Blocks are stored row after row, top row
// first, `width` pixels a row. Every rectangle operation cuts its rectangle to the block (and to
// the clip rectangle when one is given) and never writes outside them.
//
// Row operations take the span form of span_form.h: a count of 4-pixel blocks and tail flags,
// 8 = two more pixels, 4 = one more pixel after the blocks (CopyPixelQuads also takes 2 and 1:
// that many more bytes). PixelSpan makes them from a pixel count.
// `AlphaOver` needs the alpha table (BuildAlphaTable).
#pragma once

#include <cstdint>

#include "platform/win_types.h"
#include "skin/engine/span_form.h"

namespace skin {

void CopyPixelQuads(void* dst, const void* src, int count, int flags);
void FillAlphaChannel(std::uint32_t* row, int alpha, int count, int flags);
void SetAlphaWhereColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count, int flags);
void SetAlphaWhereNotColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                            int flags);
void ScaleAlphaChannel(std::uint32_t* row, int factor, int count, int flags);
void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int count, int flags);
void BlendPixelsBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int count, int flags);
void BlendPixelsInverse(std::uint32_t* dst, const std::uint32_t* src, int count, int flags);

// One pixel composed the way AlphaOver composes a row, for references and single pixels.
std::uint32_t AlphaOverPixel(std::uint32_t dst, std::uint32_t src);

// Writes `colour` into every pixel of (x, y, w, h) cut to the block and the clip. 1 when
// something was written, else 0.
int FillPixels(std::uint32_t* block, int x, int y, int w, int h, const RECT* clip,
               std::uint32_t colour, int blockHeight, int blockWidth);

// Applies an alpha operation to the rectangle: op 0 fill alpha with `value`, 1 set it where the
// pixel equals `colour`, 2 where it differs, 3 scale alpha by `value`.
void AlphaChannelOp(std::uint32_t* block, int x, int y, int w, int h, int blockWidth,
                    int blockHeight, int value, int op, std::uint32_t colour);

// Copies (mode 0) or composes (mode 1) the source rectangle (sx, sy, sw, sh) of a source block
// onto (x, y, w, h) of the destination: unscaled when the sizes agree, else a bilinear stretch
// whose corners meet (nothing is drawn when any size is below 2). Other modes draw nothing. 1
// when something was drawn.
int BlitPixels(int w, int h, std::uint32_t* dst, int x, int y, int dstWidth, int dstHeight,
               const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcWidth,
               int srcHeight, int mode, const RECT* clip);

}  // namespace skin
