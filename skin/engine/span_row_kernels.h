// The row kernels under the copy, mirror, column, colour-alpha and mask-combine spans, in the two
// builds of pixel_kernels.h: `portable` in plain C++ and `sse2` four pixels (or sixteen bytes) a
// step, giving the same bits for every input. The span entries of span_kernels.h and
// mask_kernels.h call `active`. Counts are elements (pixels, bytes or 32-bit words); nothing past
// them is read or written; out-of-place kernels need source and destination apart.
#pragma once

#include <cstddef>
#include <cstdint>

#include "skin/engine/pixel_kernels.h"

namespace skin::kernels {

// The alpha combines of a coverage mask m into an alpha a, and of a source mask s into a
// destination mask d, with Mul(x, y) = (x y + 255) >> 8:
//   exclude Mul(255 - m, a), reverse exclude Mul(255 - a, m), replace m,
//   union min(255, a + Mul(255 - a, m)), union inverse 255 - Mul(255 - a, m), subtract max(0, a -
//   m).
enum class AlphaCombine { kExclude, kReverseExclude, kReplace, kUnion, kUnionInverse, kSubtract };
//   intersect Mul(d, s), exclude Mul(d, 255 - s), reverse exclude Mul(255 - d, s),
//   union min(255, s + Mul(255 - s, d)), union inverse (65280 - (255 - d) s) >> 8,
//   subtract max(0, d - s).
enum class MaskCombine { kIntersect, kExclude, kReverseExclude, kUnion, kUnionInverse, kSubtract };
// With a constant v: intersect Mul(d, v), reverse exclude Mul(255 - d, v),
// union min(255, v + Mul(d, 255 - v)).
enum class ValueCombine { kIntersect, kReverseExclude, kUnion };

namespace portable {

// `words` 32-bit words ANDed with `mask`; the words may sit at any byte address.
void CopyWordsMasked(void* dst, const void* src, int words, std::uint32_t mask);
// dst[n - 1 - i] = src[i].
void MirrorBytes(std::uint8_t* dst, const std::uint8_t* src, int n);
void MirrorPixels(std::uint32_t* dst, const std::uint32_t* src, int n);
// Pixel i to dst + i x step bytes.
void StoreColumn(std::uint8_t* dst, int n, std::ptrdiff_t step, const std::uint32_t* src);
// Colour bytes of src (or of `colour`), alpha (alpha(d) x alpha(s)) >> 8.
void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int n);
void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int n);
// `colour` with alpha(colour) | alpha(d).
void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int n);
void CombineAlpha(std::uint32_t* dst, const std::uint8_t* mask, int n, AlphaCombine mode);
void CombineMask(std::uint8_t* dst, const std::uint8_t* src, int n, MaskCombine mode);
void CombineMaskValue(std::uint8_t* dst, int v, int n, ValueCombine mode);

}  // namespace portable

#if defined(TARVEX_SKIN_SSE2)
namespace sse2 {

void CopyWordsMasked(void* dst, const void* src, int words, std::uint32_t mask);
void MirrorBytes(std::uint8_t* dst, const std::uint8_t* src, int n);
void MirrorPixels(std::uint32_t* dst, const std::uint32_t* src, int n);
void StoreColumn(std::uint8_t* dst, int n, std::ptrdiff_t step, const std::uint32_t* src);
void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int n);
void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int n);
void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int n);
void CombineAlpha(std::uint32_t* dst, const std::uint8_t* mask, int n, AlphaCombine mode);
void CombineMask(std::uint8_t* dst, const std::uint8_t* src, int n, MaskCombine mode);
void CombineMaskValue(std::uint8_t* dst, int v, int n, ValueCombine mode);

}  // namespace sse2
#endif

}  // namespace skin::kernels
