/*
 * Draws fills, a checkerboard and coverage masks into buffers the caller owns, keeping no state
 * between calls. The 32-bit rectangle fills go through ForEachRow, which clips, works out the span
 * once and hands each row to a lambda that calls the kernel; a full-width solid fill may skip it
 * and run as one block. Mask calls of equal size walk both buffers by the steps of a row pattern,
 * while other sizes go through SampleMaskRows, which samples the mask into a one-row scratch line
 * for the same kernels. Image rows lie a width in pixels apart, plane and mask rows a pitch in
 * bytes.
 */
#include "skin/engine/rect_ops.h"

#include <algorithm>
#include <climits>

#include "skin/engine/clip_rect.h"
#include "skin/engine/engine_memory.h"
#include "skin/engine/mask_kernels.h"
#include "skin/engine/pixel_ops.h"
#include "skin/engine/scaled_blit.h"
#include "skin/engine/span_form.h"
#include "skin/engine/span_kernels.h"

namespace skin::engine {

namespace {

// Clips (x, y, w, h) and calls row(pointer to the row, r, blocks, tail) for every row r.
template <typename Row>
int ForEachRow(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
               const RECT* clip, Row row) {
    // ClipFillRect narrows x, y, w and h in place, so everything below works on the clipped
    // rectangle. When it fails, or the image is null, row is never called.
    if (image == nullptr || !ClipFillRect(x, y, w, h, imageW, imageH, clip)) return 0;
    const auto [blocks, tail] = PixelSpan(w);
    // r counts from the clipped top, not the requested one: y = -2 with h = 5 becomes y = 0 with h
    // = 3, and the callback sees r = 0, 1 and 2.
    for (int r = 0; r < h; ++r)
        row(image + (static_cast<std::ptrdiff_t>(y) + r) * imageW + x, r, blocks, tail);
    return 1;
}

// Picks the kernel for one row. Both callers check kind before they clip, so the default branch is
// a second guard that leaves the row as it is.
void AlphaOpRow(std::uint32_t* row, int value, int kind, std::uint32_t colour, int blocks,
                int tail) {
    switch (kind) {
        case kAlphaSet:
            FillAlphaChannel(row, value, blocks, tail);
            break;
        case kAlphaSetWhere:
            SetAlphaWhereColour(row, value, colour, blocks, tail);
            break;
        case kAlphaSetWhereNot:
            SetAlphaWhereNotColour(row, value, colour, blocks, tail);
            break;
        case kAlphaScale:
            ScaleAlphaChannel(row, value, blocks, tail);
            break;
        default:
            break;
    }
}

}  // namespace

int FillRectSolidCounted(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                         const RECT* clip, std::uint32_t colour) {
    if (image == nullptr) return 0;
    // The clip runs on copies because ForEachRow below clips the original values itself.
    int cx = x, cy = y, cw = w, ch = h;
    if (!ClipFillRect(cx, cy, cw, ch, imageW, imageH, clip)) return 0;
    // A clipped width equal to imageW means the rows follow each other without a gap, so the run
    // can start at column 0. The product is taken in 64 bits because the fill takes an int count:
    // 50000 x 50000 is 2,500,000,000, above INT_MAX, and is filled row by row instead.
    if (cw == imageW && static_cast<long long>(cw) * ch <= INT_MAX) {
        // Whole rows: one block of memory, filled as one run.
        FillPixelSpan(image + static_cast<std::ptrdiff_t>(cy) * imageW, colour, cw * ch);
        return 1;
    }
    return ForEachRow(image, x, y, w, h, imageW, imageH, clip,
                      [&](std::uint32_t* row, int, int blocks, int tail) {
                          // FillPixelSpan wants a pixel count, so the span is turned back into
                          // one: 7 pixels arrive as 1 block with tail 12 (8 for two, 4 for one)
                          // and become 7 again.
                          FillPixelSpan(row, colour, PixelsIn({blocks, tail}));
                      });
}

void FillRectSolid(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                   const RECT* clip, std::uint32_t colour) {
    FillRectSolidCounted(image, x, y, w, h, imageW, imageH, clip, colour);
}

void CopyRectColourScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                              int imageH, const RECT* clip, const std::uint32_t* other) {
    if (other == nullptr) return;
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int, int blocks, int tail) {
                   // The row's offset in the image is reused in `other`, which must therefore have
                   // the same row width and reach at least as far as the last clipped row.
                   CopyColourScaleAlpha(row, other + (row - image), blocks, tail);
               });
}

void FillRectColourScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                              int imageH, const RECT* clip, std::uint32_t colour) {
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int, int blocks, int tail) {
                   FillColourScaleAlpha(row, colour, blocks, tail);
               });
}

void FillRectRowColoursScaleAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                                  int imageH, const RECT* clip, const std::uint32_t* colours) {
    if (colours == nullptr) return;
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int r, int blocks, int tail) {
                   // The array needs one entry for each row left after clipping. Rows cut off at
                   // the top use up no entry, so colours[0] belongs to the first visible row.
                   FillColourScaleAlpha(row, colours[r], blocks, tail);
               });
}

void FillRectKeepAlpha(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                       const RECT* clip, std::uint32_t colour) {
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int, int blocks, int tail) {
                   FillColourKeepAlpha(row, colour, blocks, tail);
               });
}

void FillRectAlphaOps(std::uint32_t* image, int x, int y, int w, int h, int imageW, int imageH,
                      const RECT* clip, int value, int kind, std::uint32_t colour) {
    // An unknown kind is turned away here, before any clipping or row work.
    if (kind < kAlphaSet || kind > kAlphaScale) return;
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int, int blocks, int tail) {
                   AlphaOpRow(row, value, kind, colour, blocks, tail);
               });
}

void FillRectAlphaOpsPerRow(std::uint32_t* image, int x, int y, int w, int h, int imageW,
                            int imageH, const RECT* clip, const std::uint32_t* values, int kind,
                            std::uint32_t colour) {
    if (values == nullptr || kind < kAlphaSet || kind > kAlphaScale) return;
    ForEachRow(image, x, y, w, h, imageW, imageH, clip,
               [&](std::uint32_t* row, int r, int blocks, int tail) {
                   // Only the low byte of each entry counts, so 0x1FF acts as 255.
                   AlphaOpRow(row, static_cast<int>(values[r] & 255), kind, colour, blocks, tail);
               });
}

int FillPlaneRect(std::uint8_t* plane, int x, int y, int w, int h, int planeW, int planeH,
                  int pitch, const RECT* clip, int value, int kind) {
    // The switch below has no default, so this range check is what makes the final 1 mean that a
    // kernel ran on each row.
    if (plane == nullptr || kind < kPlaneIntersect || kind > kPlaneUnionInverse) return 0;
    if (!ClipFillRect(x, y, w, h, planeW, planeH, clip)) return 0;
    const auto [blocks, tail] = ByteSpan(w);
    // Masking to 0..255 keeps the inverse kinds in byte range too: 456 becomes 200, and its
    // inverse is 55.
    const int v = value & 255;
    for (int r = 0; r < h; ++r) {
        // Rows are pitch bytes apart, which may be more than planeW; the product is widened first
        // so that a large plane does not overflow int.
        std::uint8_t* row = plane + (static_cast<std::ptrdiff_t>(y) + r) * pitch + x;
        switch (kind) {
            case kPlaneIntersect:
                CombineMaskValueIntersect(row, v, blocks, tail);
                break;
            case kPlaneIntersectInverse:
                CombineMaskValueIntersect(row, 255 - v, blocks, tail);
                break;
            case kPlaneReverseExclude:
                CombineMaskValueReverseExclude(row, v, blocks, tail);
                break;
            case kPlaneSet:
                // This fill takes the plain byte count, unlike the combine kernels, which take the
                // blocks and tail of ByteSpan.
                FillByteSpan(row, v, w);
                break;
            case kPlaneUnion:
                CombineMaskValueUnion(row, v, blocks, tail);
                break;
            case kPlaneUnionInverse:
                CombineMaskValueUnion(row, 255 - v, blocks, tail);
                break;
        }
    }
    return 1;
}

// Builds one row of alternating squares and copies it to every image row. Bands that must begin
// with colour b start copying one square further into that row.
void FillCheckerboard(std::uint32_t* image, int imageW, int imageH, int n, std::uint32_t a,
                      std::uint32_t b) {
    if (image == nullptr || imageW <= 0 || imageH <= 0 || n <= 0) return;
    // A template row of whole squares, long enough to start at square 0 or 1.
    const std::int64_t squares = imageW / n + 2;
    // The two extra squares cover the cut-off division and the shifted start. With imageW 10 and n
    // 4 there are 4 squares, 16 pixels, and an odd band reads pixels 4 to 13; 3 squares would end
    // at pixel 11. The size is computed in 64 bits because a huge n would overflow int.
    ScratchArray<std::uint32_t> line(static_cast<std::size_t>(squares * n));
    if (!line) return;
    for (std::int64_t i = 0; i < squares; ++i)
        FillPixelSpan(line.get() + i * n, (i & 1) ? b : a, n);
    const auto [blocks, tail] = PixelSpan(imageW);
    const int bands = imageH / n;
    for (int y = 0; y < imageH; ++y) {
        // The last band may be shorter than n: with imageH 10 and n 4, band 2 holds just rows 8
        // and 9.
        const int band = y / n < bands ? y / n : bands;
        const std::uint32_t* from = line.get() + ((band & 1) ? n : 0);
        CopyPixelQuads(image + static_cast<std::ptrdiff_t>(y) * imageW, from, blocks, tail);
    }
}

// --- masks ------------------------------------------------------------------------------------

int ApplyAlphaMaskUnscaled(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                           const std::uint8_t* mask, int maskX, int maskY, int maskWidth,
                           int maskHeight, int maskPitch, int mode, int pattern, const RECT* clip,
                           int step, int phase) {
    // The kernel is looked up once for the whole rectangle; a null kernel marks a mode that is not
    // supported, and nothing is drawn.
    const AlphaCombineKernel kernel = AlphaCombineFor(mode);
    if (dst == nullptr || mask == nullptr || kernel == nullptr) return 0;
    int outW = 0, outH = 0;
    // Clipping moves the mask origin together with the destination, so each remaining pixel keeps
    // the mask byte it was paired with.
    if (!ClipBlitRect(dx, dy, dw, dh, dstW, dstH, maskX, maskY, outW, outH, maskWidth, maskHeight,
                      clip))
        return 0;
    // The row pattern must stop at the image's end or the clip's bottom, whichever comes first:
    // 100 image rows and a clip bottom of 60 give 60.
    const int effH = clip != nullptr ? static_cast<int>(std::min<LONG>(dstH, clip->bottom)) : dstH;
    // Keeps the clipped top, because ApplyRowPattern may move dy to the first row it draws.
    const int firstY = dy;
    int dstStep = 0, srcStep = 0, rowInc = 0;
    if (!ApplyRowPattern(dy, dstStep, dstW, effH, maskY, srcStep, maskPitch, maskHeight, rowInc,
                         pattern, step, phase))
        return 0;
    // Both pointers are formed only now, after clipping and the pattern have settled dy and maskY.
    std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(dy) * dstW + dx;
    const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(maskY) * maskPitch + maskX;
    const auto [blocks, tail] = PixelSpan(dw);
    // row starts at the number of rows the pattern skipped. If dy moved from 10 to 11, with rowInc
    // 2 and dh 6, row runs 1, 3, 5 and three rows are drawn. The loop relies on rowInc being above
    // zero.
    for (int row = dy - firstY; row < dh; row += rowInc) {
        kernel(d, m, blocks, tail);
        // Leaving before the steps are added means neither pointer is ever moved to a row that
        // will not be drawn.
        if (row + rowInc >= dh) break;
        d += dstStep;
        m += srcStep;
    }
    return 1;
}

// Follows the same order as ApplyAlphaMaskUnscaled: clip, apply the pattern, form the pointers,
// walk the rows. Here both sides are bytes, so the destination step is built from dstPitch and the
// span from ByteSpan.
int CombinePlanesUnscaled(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                          int dstPitch, const std::uint8_t* src, int sx, int sy, int srcW, int srcH,
                          int srcPitch, int mode, int pattern, const RECT* clip, int step,
                          int phase) {
    const MaskCombineKernel kernel = MaskCombineFor(mode);
    if (dst == nullptr || src == nullptr || kernel == nullptr) return 0;
    int outW = 0, outH = 0;
    if (!ClipBlitRect(dx, dy, dw, dh, dstW, dstH, sx, sy, outW, outH, srcW, srcH, clip)) return 0;
    const int effH = clip != nullptr ? static_cast<int>(std::min<LONG>(dstH, clip->bottom)) : dstH;
    const int firstY = dy;
    int dstStep = 0, srcStep = 0, rowInc = 0;
    if (!ApplyRowPattern(dy, dstStep, dstPitch, effH, sy, srcStep, srcPitch, srcH, rowInc, pattern,
                         step, phase))
        return 0;
    std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(dy) * dstPitch + dx;
    const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(sy) * srcPitch + sx;
    const auto [blocks, tail] = ByteSpan(dw);
    for (int row = dy - firstY; row < dh; row += rowInc) {
        kernel(d, s, blocks, tail);
        // As in the alpha version, the walk ends before the pointers step beyond the last drawn
        // row.
        if (row + rowInc >= dh) break;
        d += dstStep;
        s += srcStep;
    }
    return 1;
}

namespace {

// The shared body of the two scaled mask workers: samples each drawn row of the mask and hands
// it to apply(row index within the clipped rectangle, destination row offset, sampled bytes).
template <typename Apply>
int SampleMaskRows(int& dx, int& dy, int& dw, int& dh, int dstW, int dstH, const std::uint8_t* src,
                   int sx, int sy, int sw, int sh, int srcW, int srcH, int srcPitch, int pattern,
                   const RECT* clip, Apply apply) {
    float scaleX = 0, scaleY = 0, srcX = 0, srcY = 0;
    int dstRowStep = 0, firstRow = 0, rowInc = 0;
    // dx, dy, dw and dh refer to the callers' own parameters, which their lambdas capture by
    // reference, so apply sees the clipped values. Were they passed by value, the lambdas would
    // keep the unclipped position and width and could write outside the destination.
    if (!ClipScaledBlitRect(dx, dy, dw, dh, dstW, dstH, sx, sy, sw, sh, srcW, srcH, 1, scaleX,
                            scaleY, srcX, srcY, dstRowStep, firstRow, rowInc, pattern, clip))
        return 0;
    // The tables are sized by the clipped rectangle, one entry per column or row. If one
    // allocation fails, the call returns 0 with the destination untouched.
    ScratchArray<std::uint32_t> colWeights(dw), rowWeights(dh);
    ScratchArray<std::int32_t> colOffsets(dw), rowIndices(dh);
    ScratchArray<std::uint8_t> line(dw);
    if (!colWeights || !rowWeights || !colOffsets || !rowIndices || !line) return 0;
    BuildBilinearTables(colWeights.get(), colOffsets.get(), rowWeights.get(), rowIndices.get(), dw,
                        dh, sx, sy, sw, sh, srcW, srcH, scaleX, scaleY, srcX, srcY, 1);
    // This tail is the plain remainder 0..3, not the flags of PixelSpan: 11 pixels give 2 blocks
    // and tail 3 here, but 2 blocks and tail 12 there.
    const int blocks = dw >> 2, tail = dw & 3;
    int drawn = 0;
    // The tables are indexed by row, while the destination offset counts from dy by drawn rows.
    // With firstRow 1 and rowInc 2, entries 1, 3 and 5 go to offsets 0, 2 and 4.
    for (int row = firstRow; row < dh; row += rowInc, ++drawn) {
        SampleMaskRowBilinear(line.get(), blocks, tail,
                              src + static_cast<std::ptrdiff_t>(rowIndices[row]) * srcPitch,
                              srcPitch, colWeights.get(), colOffsets.get(), rowWeights[row]);
        // The line is overwritten for the next row, so apply has to finish with it before
        // returning.
        apply(drawn * rowInc, line.get());
    }
    return 1;
}

}  // namespace

int ApplyAlphaMaskScaled(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                         const std::uint8_t* mask, int maskX, int maskY, int maskW, int maskH,
                         int maskWidth, int maskHeight, int maskPitch, int mode, int pattern,
                         const RECT* clip) {
    const AlphaCombineKernel kernel = AlphaCombineFor(mode);
    if (dst == nullptr || mask == nullptr || kernel == nullptr) return 0;
    return SampleMaskRows(dx, dy, dw, dh, dstW, dstH, mask, maskX, maskY, maskW, maskH, maskWidth,
                          maskHeight, maskPitch, pattern, clip,
                          [&](int offset, const std::uint8_t* line) {
                              // The span is worked out inside the lambda because dw holds its
                              // clipped value only once SampleMaskRows has clipped.
                              const auto [blocks, tail] = PixelSpan(dw);
                              kernel(dst + (static_cast<std::ptrdiff_t>(dy) + offset) * dstW + dx,
                                     line, blocks, tail);
                          });
}

int CombinePlanesScaled(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                        int dstPitch, const std::uint8_t* src, int sx, int sy, int sw, int sh,
                        int srcW, int srcH, int srcPitch, int mode, int pattern, const RECT* clip) {
    const MaskCombineKernel kernel = MaskCombineFor(mode);
    if (dst == nullptr || src == nullptr || kernel == nullptr) return 0;
    return SampleMaskRows(dx, dy, dw, dh, dstW, dstH, src, sx, sy, sw, sh, srcW, srcH, srcPitch,
                          pattern, clip, [&](int offset, const std::uint8_t* line) {
                              // As above, dw is read only after clipping; the offset is scaled by
                              // dstPitch because the destination is a byte plane.
                              const auto [blocks, tail] = ByteSpan(dw);
                              kernel(
                                  dst + (static_cast<std::ptrdiff_t>(dy) + offset) * dstPitch + dx,
                                  line, blocks, tail);
                          });
}

int ApplyAlphaMask(std::uint32_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                   const std::uint8_t* mask, int maskX, int maskY, int maskW, int maskH,
                   int maskWidth, int maskHeight, int maskPitch, int mode, int pattern,
                   const RECT* clip) {
    // The sizes are compared as requested, before clipping, so a clip edge never turns a 1:1 mask
    // into a stretched one. maskW and maskH are not passed on, since they equal dw and dh.
    if (maskW == dw && maskH == dh)
        return ApplyAlphaMaskUnscaled(dst, dx, dy, dw, dh, dstW, dstH, mask, maskX, maskY,
                                      maskWidth, maskHeight, maskPitch, mode, pattern, clip, 1, 1);
    return ApplyAlphaMaskScaled(dst, dx, dy, dw, dh, dstW, dstH, mask, maskX, maskY, maskW, maskH,
                                maskWidth, maskHeight, maskPitch, mode, pattern, clip);
}

int CombinePlanes(std::uint8_t* dst, int dx, int dy, int dw, int dh, int dstW, int dstH,
                  int dstPitch, const std::uint8_t* src, int sx, int sy, int sw, int sh, int srcW,
                  int srcH, int srcPitch, int mode, int pattern, const RECT* clip) {
    // Same choice as in ApplyAlphaMask, again on the unclipped sizes.
    if (sw == dw && sh == dh)
        return CombinePlanesUnscaled(dst, dx, dy, dw, dh, dstW, dstH, dstPitch, src, sx, sy, srcW,
                                     srcH, srcPitch, mode, pattern, clip, 1, 1);
    return CombinePlanesScaled(dst, dx, dy, dw, dh, dstW, dstH, dstPitch, src, sx, sy, sw, sh, srcW,
                               srcH, srcPitch, mode, pattern, clip);
}

}  // namespace skin::engine
