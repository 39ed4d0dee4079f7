// The span kernels of the engine in span form (span_form.h), and the entries that take a plain
// element count. Pixel kernels use tail bits 8 (two pixels) and 4 (one pixel); byte kernels use
// 8, 4, 2 and 1. Kernels do not check their arguments: a zero span does nothing, pointers and
// counts are the caller's. Out-of-place kernels need source and destination apart.
#pragma once

#include <cstdint>

namespace skin::engine {

// --- Copies, fills, mirrors, columns --------------------------------------------------------

// n bytes from src to dst, forwards.
void CopySpan(void* dst, const void* src, int n);
// Copies whole 32-bit words ANDed with `mask` (blocks and the 8- and 4-byte tails); trailing 2-
// and 1-byte tails are copied unmasked.
void CopyPixelQuadsMasked(void* dst, const void* src, int blocks, int tail, std::uint32_t mask);
// dst[n - 1 - i] = src[i] for bytes and for pixels.
void MirrorByteSpan(void* dst, const void* src, int n);
void MirrorPixelSpan(std::uint32_t* dst, const std::uint32_t* src, int n);
// Source pixel i goes to dst + i x pitch bytes (downward) or dst - i x pitch bytes (upward): one
// row of a 90-degree rotation.
void StorePixelColumn(void* dst, int n, int pitch, const std::uint32_t* src, bool downward);
void FillByteSpan(void* dst, int value, int n);
void FillPixelSpan(std::uint32_t* dst, std::uint32_t colour, int n);
// Text drawn over a plain background (the pixel kernels' MarkInk): pixels whose colour bytes
// differ from `background`'s take the alpha byte of `inkAlpha`, the others that of
// `backgroundAlpha` when `opaque`, else stay.
void MarkInkSpan(std::uint32_t* dst, int n, std::uint32_t background, std::uint32_t inkAlpha,
                 std::uint32_t backgroundAlpha, bool opaque);
// kind 1: alpha where the pixel equals `key`; 2: where it differs; any other: every pixel.
void SetAlphaSpan(std::uint32_t* dst, int alpha, int n, int kind, std::uint32_t key);
// Reverses a row in place; the middle element of an odd row stays.
void MirrorByteSpanInPlace(void* row, int n);
void MirrorPixelSpanInPlace(std::uint32_t* row, int n);

// Colour bytes of the source (or constant), alpha (alpha(d) x alpha(s)) >> 8 (255 x 255 = 254).
void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail);
void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int blocks, int tail);
// Colour bytes of the constant, alpha byte = alpha(c) | alpha(d).
void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int blocks, int tail);

// --- Straight-alpha blends through the over-weight table ------------------------------------
// W(a, b) = table[a * 256 + b] (Q15); mulhi(x, w) = floor(x * w / 65536). A null table weighs
// every source with 0. Alpha: sa + da - ((sa * da + 255) >> 8) except where noted.

// Source over destination: d + mulhi(2 (s - d + [s > d]), W(sa, da)).
void BlendOverSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                   const std::int32_t* table);
// The same with the engine's table.
void BlendOverSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail);
// The source alpha byte read as transparency (255 - opacity); alpha (255 - sa) + ((sa da + 255)
// >> 8).
void BlendOverInvertedSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                           const std::int32_t* table);
void BlendOverInvertedSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail);
// min(255, mulhi(2 (s + 1), W(sa, da)) + mulhi(2 (d + 1), W(da, sa))).
void BlendAddSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                  const std::int32_t* table);
// max(0, the same sum - 255).
void BlendBurnSpan(std::uint32_t* dst, const std::uint32_t* src, int blocks, int tail,
                   const std::int32_t* table);

}  // namespace skin::engine
