// Small conversions between the engine's 32-bit pixels and other sample layouts: 24-bit rows
// expanded to 32-bit pixels (the image codecs' 24-bit rows), packed 4:2:2 split into planes,
// 8-bit <-> 16-bit samples, and two per-pixel colour operations.
//
// The row kernels come in the engine's two builds (`portable`, `sse2`), same bits for every
// input; `formats_active` is the one the entries use. Kernels never touch bytes past their spans.
#pragma once

#include <cstdint>

namespace skin::engine {

namespace portable {

// group count x 5 + tail (1..5) pixels: bytes 0, 1, 2 of each 24-bit pixel go to bytes 0, 1, 2
// of the 32-bit pixel in the same order, ORed with `alpha` (0xFF000000 from the codecs). A group
// reads 16 source bytes (15 used), so a group is always followed by at least one tail pixel.
void ExpandRgb24Kernel(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int groups,
                       int tail);
// pixel = (pixel AND 0xFF000000) OR (colour AND 0xFFFFFF).
void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour);
// Every byte b becomes (b x c + 255) >> 8, c the matching byte of `colour` (alpha included).
void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour);
// `pairs` packed 4:2:2 pixel pairs (Y Cb Y Cr when `lumaFirst`, else Cb Y Cr Y) to two luma
// bytes and one Cb and one Cr byte each.
void SplitPacked(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                 int pairs, bool lumaFirst);
// n samples: the low byte of each word, and each byte times 257.
void NarrowWords(std::uint8_t* dst, const std::uint16_t* src, int n);
void WidenBytes(std::uint16_t* dst, const std::uint8_t* src, int n);

}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_FORMATS 1
namespace sse2 {

void ExpandRgb24Kernel(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int groups,
                       int tail);
void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour);
void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour);
void SplitPacked(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                 int pairs, bool lumaFirst);
void NarrowWords(std::uint8_t* dst, const std::uint16_t* src, int n);
void WidenBytes(std::uint16_t* dst, const std::uint8_t* src, int n);

}  // namespace sse2
namespace formats_active = sse2;
#else
namespace formats_active = portable;
#endif

// One row of n pixels: (n - 1) / 5 groups and the last 1..5 pixels as the tail; nothing for
// n <= 0.
void ExpandRgb24Row(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int n);
// Every row through the kernel, the destination advancing by its pitch and the source by its
// pitch (from its last row upwards when `flip` is set). `skip` non-zero: nothing is done.
void ExpandRgb24Image(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                      int skip, int width, int rows, int flip);
// Source rows 0, 2, 4 ... to image A and 1, 3, 5 ... to image B (in flip order when flagged);
// with an odd row count the last row goes to A and A's copy of it to B.
void ExpandRgb24Fields(std::uint8_t* dstA, int pitchA, std::uint8_t* dstB, int pitchB,
                       const std::uint8_t* src, int srcPitch, int skip, int width, int rows,
                       int flip);

// Packed 4:2:2 to three planes: groups of eight pixels, then tail 8 = four and 4 = two more.
// Luma-first rows are Y Cb Y Cr, chroma-first rows Cb Y Cr Y.
void SplitYuyvToPlanes(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                       int groups, int tail);
void SplitUyvyToPlanes(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                       int groups, int tail);

// Eight samples a block. Narrowing: dst[i] = low byte of src[i], tail 8, 4, 2 = 4, 2, 1 more.
// Widening: dst[i] = src[i] x 257, tail 4, 2, 1 = that many more.
void NarrowWordsToBytes(std::uint8_t* dst, const std::uint16_t* src, int blocks, int tail);
void WidenBytesToWords(std::uint16_t* dst, const std::uint8_t* src, int blocks, int tail);

void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour);
void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour);

// The processor's time-stamp counter, for timing measurements only.
std::uint64_t ReadCycleCounter();

}  // namespace skin::engine
