/*
 * Adapts the engine's span calls to the row kernels: block and tail pairs become plain element
 * counts, and the work goes to the active kernel set or to a standard routine such as memset. The
 * functions keep no state of their own. Blend calls without a table pass the engine's own to the
 * overload that takes one.
 */
#include "skin/engine/span_kernels.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "skin/engine/alpha_table.h"
#include "skin/engine/pixel_kernels.h"
#include "skin/engine/pixel_ops.h"
#include "skin/engine/span_form.h"
#include "skin/engine/span_row_kernels.h"

namespace skin::engine {

namespace {

// Two blocks with tail 12 make 11 pixels. The mask drops the 2- and 1-byte bits, and also bit 16,
// which would otherwise add four pixels.
int SpanPixels(int blocks, int tail) { return PixelsIn({blocks, tail & 12}); }

}  // namespace

// 39 bytes become 2 blocks and tail 7, that is 32 + 4 + 2 + 1.
void CopySpan(void* dst, const void* src, int n) { CopyPixelQuads(dst, src, n >> 4, n & 15); }

void CopyPixelQuadsMasked(void* dst, const void* src, int blocks, int tail, std::uint32_t mask) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    // One block with tail 15 gives 7 words, so 28 bytes are masked; the 2-byte unit then goes to
    // offset 28 and the single byte to offset 30.
    const int words = blocks * 4 + ((tail & 8) ? 2 : 0) + ((tail & 4) ? 1 : 0);
    kernels::active::CopyWordsMasked(d, s, words, mask);
    std::size_t at = static_cast<std::size_t>(words) * 4;
    if (tail & 2) {
        std::memcpy(d + at, s + at, 2);
        at += 2;
    }
    if (tail & 1) d[at] = s[at];
}

// A negative count is treated as an empty row.
void MirrorByteSpan(void* dst, const void* src, int n) {
    kernels::active::MirrorBytes(static_cast<std::uint8_t*>(dst),
                                 static_cast<const std::uint8_t*>(src), std::max(n, 0));
}

void MirrorPixelSpan(std::uint32_t* dst, const std::uint32_t* src, int n) {
    kernels::active::MirrorPixels(dst, src, std::max(n, 0));
}

void StorePixelColumn(void* dst, int n, int pitch, const std::uint32_t* src, bool downward) {
    // Widened before the sign changes, so the upward step is a true negative byte distance; dst is
    // then the lowest pixel of the column.
    const std::ptrdiff_t step = downward ? pitch : -static_cast<std::ptrdiff_t>(pitch);
    kernels::active::StoreColumn(static_cast<std::uint8_t*>(dst), std::max(n, 0), step, src);
}

void FillByteSpan(void* dst, int value, int n) {
    // Without the test a negative n would turn into a huge unsigned length.
    if (n > 0) std::memset(dst, value & 255, static_cast<std::size_t>(n));
}

void FillPixelSpan(std::uint32_t* dst, std::uint32_t colour, int n) {
    kernels::active::FillRow(dst, n, colour);
}

void MarkInkSpan(std::uint32_t* dst, int n, std::uint32_t background, std::uint32_t inkAlpha,
                 std::uint32_t backgroundAlpha, bool opaque) {
    kernels::active::MarkInk(dst, n, background, inkAlpha, backgroundAlpha, opaque);
}

void SetAlphaSpan(std::uint32_t* dst, int alpha, int n, int kind, std::uint32_t key) {
    // Seven pixels become 1 block and tail 12, the form the alpha functions take.
    const auto [blocks, tail] = PixelSpan(n);
    switch (kind) {
        case 1:
            SetAlphaWhereColour(dst, alpha, key, blocks, tail);
            break;
        case 2:
            SetAlphaWhereNotColour(dst, alpha, key, blocks, tail);
            break;
        default:
            FillAlphaChannel(dst, alpha, blocks, tail);
            break;
    }
}

void MirrorByteSpanInPlace(void* row, int n) {
    auto* p = static_cast<unsigned char*>(row);
    // The clamp keeps the end from falling before the start, which std::reverse does not allow.
    std::reverse(p, p + std::max(n, 0));
}

void MirrorPixelSpanInPlace(std::uint32_t* row, int n) { std::reverse(row, row + std::max(n, 0)); }

void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail) {
    kernels::active::CopyColourScaleAlpha(dst, src, SpanPixels(blocks, tail));
}

void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int blocks, int tail) {
    kernels::active::FillColourScaleAlpha(dst, colour, SpanPixels(blocks, tail));
}

void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int blocks, int tail) {
    kernels::active::FillColourKeepAlpha(dst, colour, SpanPixels(blocks, tail));
}

void BlendOverSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                   const std::int32_t* table) {
    kernels::active::AlphaOver(dst, src, SpanPixels(blocks, tail), table);
}

void BlendOverSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail) {
    // Goes through the overload above, so both forms blend identically apart from the table's
    // origin.
    BlendOverSpan(dst, src, blocks, tail, OverWeightTable());
}

void BlendOverInvertedSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                           const std::int32_t* table) {
    kernels::active::BlendOverInverted(dst, src, SpanPixels(blocks, tail), table);
}

void BlendOverInvertedSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail) {
    BlendOverInvertedSpan(dst, src, blocks, tail, OverWeightTable());
}

// Shares its kernel with BlendBurnSpan; the final flag picks how the weighted sum is limited. A
// channel sum of 300 gives 255 here and 45 there, and a sum of 200 gives 200 here and 0 there.
void BlendAddSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                  const std::int32_t* table) {
    kernels::active::BlendWeightedSum(dst, src, SpanPixels(blocks, tail), table, false);
}

void BlendBurnSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                   const std::int32_t* table) {
    kernels::active::BlendWeightedSum(dst, src, SpanPixels(blocks, tail), table, true);
}

}  // namespace skin::engine
