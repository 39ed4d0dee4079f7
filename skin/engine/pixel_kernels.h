// The row kernels under the pixel engine, in two builds that give the same bits for every input:
// `portable` in plain C++ (any processor) and `sse2` with 128-bit vectors (x86-64, whose baseline
// has SSE2; built only there, and not at all with TARVEX_SKIN_SCALAR). The engine calls `active`,
// the vector build where it exists. The two are kept side by side so that tests can hold one
// against the other.
//
// Rows are `n` pixels (blue in the lowest byte, alpha in the highest); nothing past them is read
// or written.
#pragma once

#include <cstdint>

// Set where the vector kernels are built: SSE2 is there and the scalar build was not asked for.
#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_SSE2 1
#endif

namespace skin::kernels {

// One destination column of a bilinear stretch: the first of its two source columns (counted
// from the first column of the vertical pass) and the weights of the left and right column, out
// of 65535, each written four times so a vector build can load them with the pair of samples.
struct alignas(16) StretchColumn {
    std::uint16_t weights[8];  // left weight in 0..3, right weight (65535 - left) in 4..7
    int index;
};

namespace portable {

// Writes `colour` into every pixel.
void FillRow(std::uint32_t* row, int n, std::uint32_t colour);
// Alpha byte := alpha (0..255).
void FillAlpha(std::uint32_t* row, int n, std::uint32_t alpha);
// Alpha byte := alpha where the whole pixel equals (`equal`) or differs from `colour`.
void SetAlphaWhere(std::uint32_t* row, int n, std::uint32_t alpha, std::uint32_t colour,
                   bool equal);
// Alpha := (alpha x factor + 255) / 256, its low byte kept.
void ScaleAlpha(std::uint32_t* row, int n, int factor);
// Source over destination through the over-weight table of alpha_table.h (null: every weight
// is 0). The vector build computes the table's column of an opaque destination instead of
// reading it, so no other table may be passed.
void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int n, const std::int32_t* table);
// Each of the four channels: base + ((sa x (other - base + [other > base])) >> 8), clamped to
// 0..255, sa the source's alpha; base is the destination (inverse: the source), other the other.
void BlendBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, bool inverse);
// Source over destination with the source alpha byte read as transparency (255 - opacity):
// weight table[(255 - sa) * 256 + da], alpha (255 - sa) + ((sa x da + 255) >> 8), colours as in
// AlphaOver.
void BlendOverInverted(std::uint32_t* dst, const std::uint32_t* src, int n,
                       const std::int32_t* table);
// Each colour channel: mulhi(2 (s + 1), W(sa, da)) + mulhi(2 (d + 1), W(da, sa)) (mulhi(x, w) =
// x w >> 16, W from the table), at most 255; `burn` subtracts 255 and limits at 0. Alpha as in
// AlphaOver.
void BlendWeightedSum(std::uint32_t* dst, const std::uint32_t* src, int n,
                      const std::int32_t* table, bool burn);
// Alpha := (mask x alpha + 255) >> 8, one mask byte per pixel; colour bytes unchanged.
void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int n);
// Text drawn over a plain background: a pixel whose colour bytes differ from `background`'s is
// ink and takes the alpha byte of `inkAlpha`; the others take that of `backgroundAlpha` when
// `opaque`, else stay as they are.
void MarkInk(std::uint32_t* row, int n, std::uint32_t background, std::uint32_t inkAlpha,
             std::uint32_t backgroundAlpha, bool opaque);
// The vertical pass of a stretch: for n source columns of the rows `top` and `bottom`, four
// 16-bit values per column (blue first): ((t + 1) x wt >> 16) + 1 + ((b + 1) x (65535 - wt) >> 16).
void StretchVertical(const std::uint32_t* top, const std::uint32_t* bottom, int n, std::uint32_t wt,
                     std::uint16_t* out);
// The horizontal pass: destination pixel j from the vertical values of columns index and
// index + 1 of its column record, (Vl x wl >> 16) + (Vr x wr >> 16) per channel, at most 255.
void StretchHorizontal(const std::uint16_t* vertical, const StretchColumn* columns, int n,
                       std::uint32_t* out);

}  // namespace portable

#if defined(TARVEX_SKIN_SSE2)
// The same kernels, four pixels a step.
namespace sse2 {

void FillRow(std::uint32_t* row, int n, std::uint32_t colour);
void FillAlpha(std::uint32_t* row, int n, std::uint32_t alpha);
void SetAlphaWhere(std::uint32_t* row, int n, std::uint32_t alpha, std::uint32_t colour,
                   bool equal);
void ScaleAlpha(std::uint32_t* row, int n, int factor);
void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int n, const std::int32_t* table);
void BlendBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, bool inverse);
void BlendOverInverted(std::uint32_t* dst, const std::uint32_t* src, int n,
                       const std::int32_t* table);
void BlendWeightedSum(std::uint32_t* dst, const std::uint32_t* src, int n,
                      const std::int32_t* table, bool burn);
void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int n);
void MarkInk(std::uint32_t* row, int n, std::uint32_t background, std::uint32_t inkAlpha,
             std::uint32_t backgroundAlpha, bool opaque);
void StretchVertical(const std::uint32_t* top, const std::uint32_t* bottom, int n, std::uint32_t wt,
                     std::uint16_t* out);
void StretchHorizontal(const std::uint16_t* vertical, const StretchColumn* columns, int n,
                       std::uint32_t* out);

}  // namespace sse2
namespace active = sse2;
#else
namespace active = portable;
#endif

}  // namespace skin::kernels
