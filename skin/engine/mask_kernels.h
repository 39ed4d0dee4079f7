// Coverage-mask combine kernels: an 8-bit mask (0 outside, 255 fully inside) combined into the
// alpha bytes of 32-bit pixels, into another mask, or with a constant, under the combine modes
// below. Colour bytes are never changed. 32-bit kernels take one mask byte per pixel in pixel
// span form; mask kernels take byte span form.
#pragma once

#include <cstdint>

namespace skin::engine {

enum MaskCombineMode : int {
    kMaskIntersect = 0,
    kMaskExclude = 1,
    kMaskReverseExclude = 2,
    kMaskReplace = 3,
    kMaskUnion = 4,
    kMaskUnionInverse = 5,
    kMaskSubtract = 6,
};

// a = alpha, m = mask byte.
void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaReverseExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaReplace(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaUnion(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaUnionInverse(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);
void CombineAlphaSubtract(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail);

// d = destination mask byte, s = source mask byte.
void CombineMaskIntersect(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);
void CombineMaskExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);
void CombineMaskReverseExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);
void CombineMaskUnion(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);
void CombineMaskUnionInverse(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);
void CombineMaskSubtract(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail);

// d with a constant v (0..255).
void CombineMaskValueIntersect(std::uint8_t* dst, int v, int blocks, int tail);
void CombineMaskValueReverseExclude(std::uint8_t* dst, int v, int blocks, int tail);
void CombineMaskValueUnion(std::uint8_t* dst, int v, int blocks, int tail);

// The kernel of a combine mode (0..6) for alpha channels and for masks (mode 3 of masks is a
// plain copy); null for other modes.
using AlphaCombineKernel = void (*)(std::uint32_t*, const std::uint8_t*, int, int);
using MaskCombineKernel = void (*)(std::uint8_t*, const std::uint8_t*, int, int);
AlphaCombineKernel AlphaCombineFor(int mode);
MaskCombineKernel MaskCombineFor(int mode);

// Bilinear mask row: outputs in groups of four (blocks) then tail bit 2 (two more) and 1 (one
// more). Output k reads the two bytes at rowA + offsets[k] and the two below (pitch bytes
// further), weights[k] holding the left weight in its low and the right weight in its high half,
// fy the upper row's weight.
void SampleMaskRowBilinear(std::uint8_t* dst, int blocks, int tail, const std::uint8_t* rowA,
                           int pitch, const std::uint32_t* weights, const std::int32_t* offsets,
                           std::uint32_t fy);

}  // namespace skin::engine
