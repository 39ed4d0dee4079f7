/*
 * Gives the pixel engine a plain function interface and keeps no state of its own. Most row
 * functions turn `count` and `flags` into a number of pixels and pass it to the active kernel
 * build; the copy works in bytes, and the source-over span goes to the engine unconverted. The
 * block functions only rearrange or fix arguments before calling the engine's rectangle and blit
 * code. Source-over blending reads the over-weight table, so InitPixelEngine must have run first.
 */
#include "skin/engine/pixel_ops.h"

#include <cstring>

#include "skin/engine/alpha_table.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/clip_rect.h"
#include "skin/engine/pixel_kernels.h"
#include "skin/engine/rect_ops.h"
#include "skin/engine/span_form.h"
#include "skin/engine/span_kernels.h"

namespace skin {

namespace {

// Bits 0 and 1 of `flags` are dropped here, so 15 counts as 12; CopyPixelQuads keeps them for its
// byte length.
int PixelsOf(int count, int flags) { return engine::PixelsIn({count, flags & 12}); }

}  // namespace

// The two ranges must not overlap, as memcpy does not allow it.
void CopyPixelQuads(void* dst, const void* src, int count, int flags) {
    std::memcpy(dst, src, static_cast<std::size_t>(engine::BytesIn({count, flags & 15})));
}

void FillAlphaChannel(std::uint32_t* row, int alpha, int count, int flags) {
    // The kernel keeps the low byte only, so an alpha of 256 is stored as 0.
    kernels::active::FillAlpha(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha));
}

void SetAlphaWhereColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                         int flags) {
    kernels::active::SetAlphaWhere(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha),
                                   colour, true);
}

void SetAlphaWhereNotColour(std::uint32_t* row, int alpha, std::uint32_t colour, int count,
                            int flags) {
    kernels::active::SetAlphaWhere(row, PixelsOf(count, flags), static_cast<std::uint32_t>(alpha),
                                   colour, false);
}

void ScaleAlphaChannel(std::uint32_t* row, int factor, int count, int flags) {
    kernels::active::ScaleAlpha(row, PixelsOf(count, flags), factor);
}

// The by-value parameters serve as one-pixel rows, so the caller's pixels are untouched. The
// destination comes first.
std::uint32_t AlphaOverPixel(std::uint32_t d, std::uint32_t s) {
    kernels::portable::AlphaOver(&d, &s, 1, AlphaTable());
    return d;
}

void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    engine::BlendOverSpan(dst, src, count, flags);
}

void BlendPixelsBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    kernels::active::BlendBySourceAlpha(dst, src, PixelsOf(count, flags), false);
}

void BlendPixelsInverse(std::uint32_t* dst, const std::uint32_t* src, int count, int flags) {
    kernels::active::BlendBySourceAlpha(dst, src, PixelsOf(count, flags), true);
}

int FillPixels(std::uint32_t* block, int x, int y, int w, int h, const RECT* clip,
               std::uint32_t colour, int blockHeight, int blockWidth) {
    // This function takes the block's height before its width, the engine the reverse; both are
    // ints, so a mix-up would still compile.
    return engine::FillRectSolidCounted(block, x, y, w, h, blockWidth, blockHeight, clip, colour);
}

void AlphaChannelOp(std::uint32_t* block, int x, int y, int w, int h, int blockWidth,
                    int blockHeight, int value, int op, std::uint32_t colour) {
    engine::FillRectAlphaOps(block, x, y, w, h, blockWidth, blockHeight, nullptr, value, op,
                             colour);
}

int BlitPixels(int w, int h, std::uint32_t* dst, int x, int y, int dstWidth, int dstHeight,
               const std::uint32_t* src, int sx, int sy, int sw, int sh, int srcWidth,
               int srcHeight, int mode, const RECT* clip) {
    // Any other mode returns 0 before the destination is touched.
    if (mode != 0 && mode != 1) return 0;
    return engine::DrawPixelsPlain(dst, x, y, w, h, dstWidth, dstHeight, src, sx, sy, sw, sh,
                                   srcWidth, srcHeight, mode, engine::kEveryRow, clip);
}

}  // namespace skin
