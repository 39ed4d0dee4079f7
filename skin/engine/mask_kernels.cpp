/*
 * Turns span lengths given as blocks and a tail into plain counts and passes them, with an
 * operator constant, to the combine kernels selected by kernels::active. Callers either name a
 * combine directly or pick one by mode number through the two lookup functions, whose tables share
 * one signature per destination type. The bilinear sampler stands apart: it does its own
 * fixed-point arithmetic here and reads its tail differently. Nothing is kept between calls.
 */
#include "skin/engine/mask_kernels.h"

#include <algorithm>

#include "skin/engine/pixel_kernels.h"
#include "skin/engine/pixel_ops.h"
#include "skin/engine/span_form.h"
#include "skin/engine/span_row_kernels.h"

namespace skin::engine {

namespace {

// Only bits 8 and 4 of the tail count, so a tail of 13 gives the same length as 12.
int Pixels(int blocks, int tail) { return PixelsIn({blocks, tail & 12}); }
// Mask spans keep all four low tail bits, so they can end on any byte.
int Bytes(int blocks, int tail) { return BytesIn({blocks, tail & 15}); }

using kernels::AlphaCombine;
using kernels::MaskCombine;
using kernels::ValueCombine;

// Gives the plain copy the MaskCombineKernel signature, so that replace can sit in the mode table.
// The tail is handed on unmasked.
void CopyMask(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    CopyPixelQuads(dst, src, blocks, tail);
}

}  // namespace

// Intersect has a kernel of its own; the other six alpha modes share CombineAlpha and differ only
// in the operator.
void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlphaIntersect(dst, mask, Pixels(blocks, tail));
}
void CombineAlphaExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kExclude);
}
void CombineAlphaReverseExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks,
                                int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kReverseExclude);
}
void CombineAlphaReplace(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kReplace);
}
void CombineAlphaUnion(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kUnion);
}
void CombineAlphaUnionInverse(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kUnionInverse);
}
void CombineAlphaSubtract(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlpha(dst, mask, Pixels(blocks, tail), AlphaCombine::kSubtract);
}

void CombineMaskIntersect(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kIntersect);
}
void CombineMaskExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kExclude);
}
void CombineMaskReverseExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kReverseExclude);
}
void CombineMaskUnion(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kUnion);
}
void CombineMaskUnionInverse(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kUnionInverse);
}
void CombineMaskSubtract(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    kernels::active::CombineMask(dst, src, Bytes(blocks, tail), MaskCombine::kSubtract);
}

// v is passed on without a range check, so the caller keeps it within 0..255.
void CombineMaskValueIntersect(std::uint8_t* dst, int v, int blocks, int tail) {
    kernels::active::CombineMaskValue(dst, v, Bytes(blocks, tail), ValueCombine::kIntersect);
}
void CombineMaskValueReverseExclude(std::uint8_t* dst, int v, int blocks, int tail) {
    kernels::active::CombineMaskValue(dst, v, Bytes(blocks, tail), ValueCombine::kReverseExclude);
}
void CombineMaskValueUnion(std::uint8_t* dst, int v, int blocks, int tail) {
    kernels::active::CombineMaskValue(dst, v, Bytes(blocks, tail), ValueCombine::kUnion);
}

AlphaCombineKernel AlphaCombineFor(int mode) {
    // Indexed directly by mode, so the order must match MaskCombineMode.
    static constexpr AlphaCombineKernel kKernels[] = {
        CombineAlphaIntersect, CombineAlphaExclude, CombineAlphaReverseExclude,
        CombineAlphaReplace,   CombineAlphaUnion,   CombineAlphaUnionInverse,
        CombineAlphaSubtract};
    // Callers must test for null before calling the result.
    return mode >= 0 && mode <= 6 ? kKernels[mode] : nullptr;
}

MaskCombineKernel MaskCombineFor(int mode) {
    // Same order as the enum, with the copy in slot 3 for kMaskReplace.
    static constexpr MaskCombineKernel kKernels[] = {
        CombineMaskIntersect, CombineMaskExclude,      CombineMaskReverseExclude, CopyMask,
        CombineMaskUnion,     CombineMaskUnionInverse, CombineMaskSubtract};
    return mode >= 0 && mode <= 6 ? kKernels[mode] : nullptr;
}

void SampleMaskRowBilinear(std::uint8_t* dst, int blocks, int tail, const std::uint8_t* rowA,
                           int pitch, const std::uint32_t* weights, const std::int32_t* offsets,
                           std::uint32_t fy) {
    // The tail counts pixels here: 2 blocks with tail 3 give 11 outputs, and bits above the lowest
    // two are ignored.
    const int n = blocks * 4 + ((tail & 2) ? 2 : 0) + ((tail & 1) ? 1 : 0);
    // Full weight is 65535; 65536 would wrap to 0 and select the lower row alone.
    fy &= 0xFFFF;
    for (int k = 0; k < n; ++k) {
        // Two bytes are read from both rows even where a weight is zero, so offsets[k] + 1 must be
        // readable in each.
        const std::uint8_t* a = rowA + offsets[k];
        const std::uint8_t* b = a + pitch;
        std::uint32_t c[2];
        for (int i = 0; i < 2; ++i) {
            // Values carry six fraction bits, and the two added ones make up for truncation. With
            // both rows 255 and fy 65535, top is 16321 x 65535 >> 16 = 16320, bottom is 0 and c is
            // 16321; a left weight of 65535 then gives 16320 >> 6 = 255. Without them the result
            // would be 254. Zero input still gives 0.
            const std::uint32_t top = ((static_cast<std::uint32_t>(a[i]) * 64 + 1) * fy) >> 16;
            const std::uint32_t bottom =
                ((static_cast<std::uint32_t>(b[i]) * 64 + 1) * (65535 - fy)) >> 16;
            c[i] = std::min<std::uint32_t>(top + 1 + bottom, 65535);
        }
        const std::uint32_t wl = weights[k] & 0xFFFF, wr = weights[k] >> 16;
        const std::uint32_t v = (((c[0] * wl) >> 16) + ((c[1] * wr) >> 16)) >> 6;
        // Matters when the two weights add up to more than one: both at 65535 over full coverage
        // give 510, which would otherwise wrap in the byte.
        dst[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
    }
}

}  // namespace skin::engine
