// Row kernels between the engine's RGB pixels and YCbCr rows, in two builds that give the same
// bits for every input: `portable` (plain C++, the definition) and `sse2` (128-bit vectors, the
// x86-64 baseline; absent when TARVEX_SKIN_SCALAR is set). `ycbcr_active` names the one the image
// routines use. Kernels do not check their arguments and never touch bytes past their spans.
//
// Packed 4:2:2 rows are pixel pairs of four bytes: luma of the even pixel, Cb, luma of the odd
// pixel, Cr (luma-first, "YUY2"). Chroma is taken from the even pixel of each pair going forward;
// going back, the odd pixel's chroma is the average of its pair's and the next pair's.
//
// Fixed-point arithmetic, the same in both builds: coefficients are Q14 (ycbcr_coefficients.h),
// mulhi(k, x) = (k x x) >> 16 on signed 16-bit values (a floor), sums in saturating 16-bit
// arithmetic, results limited to 0..255.
#pragma once

#include <cstddef>
#include <cstdint>

#include "skin/engine/ycbcr_coefficients.h"

namespace skin::engine {

// How a chroma row pair is interpolated from the rows c(k - 1), c(k), c(k + 1) of one field:
// First: even c(0), odd (3 c(0) + c(1) + 2) >> 2. Middle: even (c(k - 1) + 3 c(k) + 2) >> 2,
// odd (3 c(k) + c(k + 1) + 2) >> 2. LastPair: even as Middle, odd c(k). LastSingle: even only.
enum class ChromaStep { First, Middle, LastPair, LastSingle };

// The chroma rows a step reads: `row` points at c(k) and c(k +- 1) lie `step` bytes away.
struct ChromaRows {
    const std::uint8_t* row;
    std::ptrdiff_t step;
};

namespace portable {

// Forward, 32-bit source (span form over pixels: blocks of four, tail 8 = two, 4 = one more).
// A last single pixel is written as a whole pair with its luma (and alpha) twice.
void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, const ForwardCoefficients& k);
void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail,
                  const ForwardCoefficients& k);
// Forward, 24-bit source: `groups` of four pixels, then tail bits 4, 2, 1 for that many more.
void Rgb24ToYuyvKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const ForwardCoefficients& k);

// Back to RGB: `groups` of eight pixels, then `tail` = the packed bytes of a last group of 2, 4,
// 6 or 8 pixels (4, 8, 12, 16). Red goes to byte 0 and blue to byte 2; the Swapped kernels (and
// `swap` set) exchange them. Alpha from the plane (one byte per pixel) or 255.
void YuyvToArgbAlphaKernel(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                           int groups, int tail, const InverseCoefficients& k);
void YuyvToArgbAlphaKernelSwapped(std::uint8_t* dst, const std::uint8_t* src,
                                  const std::uint8_t* alpha, int groups, int tail,
                                  const InverseCoefficients& k);
void YuyvToArgbOpaqueKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                            const InverseCoefficients& k);
void YuyvToArgbOpaqueKernelSwapped(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                                   const InverseCoefficients& k);
void YuyvToRgb24Kernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const InverseCoefficients& k, bool swap);

// One planar 4:2:2 row to opaque 32-bit pixels: `groups` of eight pixels, then `tail` (1..8)
// more; the chroma planes hold (pixels + 1) / 2 samples. `swap` puts blue in byte 0.
void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, const InverseCoefficients& k,
                     bool swap);

// Vertical chroma interpolation of both planes at once, over blocks x 16 + tail bytes: the even
// rows go to `cbOut`/`crOut`, the odd ones `outStep` bytes further.
void UpsampleChroma(ChromaStep s, std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                    ChromaRows cb, ChromaRows cr, int blocks, int tail);

// Packs luma and chroma rows into packed 4:2:2 rows with the same chroma interpolation: pixel
// blocks of 16, then tail bits 8, 4, 2 and 1 (a last single pixel becomes a pair with its luma
// twice). The even row: luma at `y`, written at `dst`; the odd one at `y + yStep`, `dst + dstStep`.
void PackChromaRows(ChromaStep s, std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                    std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks, int tail);
// One planar 4:2:2 row to one packed row (the same span form).
void PackPlanarRow(std::uint8_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                   const std::uint8_t* cr, int blocks, int tail);

}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_YCBCR 1
namespace sse2 {

void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, const ForwardCoefficients& k);
void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail,
                  const ForwardCoefficients& k);
void YuyvToArgbAlphaKernel(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                           int groups, int tail, const InverseCoefficients& k);
void YuyvToArgbAlphaKernelSwapped(std::uint8_t* dst, const std::uint8_t* src,
                                  const std::uint8_t* alpha, int groups, int tail,
                                  const InverseCoefficients& k);
void YuyvToArgbOpaqueKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                            const InverseCoefficients& k);
void YuyvToArgbOpaqueKernelSwapped(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                                   const InverseCoefficients& k);
void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, const InverseCoefficients& k,
                     bool swap);
void UpsampleChroma(ChromaStep s, std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                    ChromaRows cb, ChromaRows cr, int blocks, int tail);

void Rgb24ToYuyvKernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const ForwardCoefficients& k);
void YuyvToRgb24Kernel(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                       const InverseCoefficients& k, bool swap);

// Not vectorised: the portable kernels serve both builds.
using portable::PackChromaRows;
using portable::PackPlanarRow;

}  // namespace sse2
namespace ycbcr_active = sse2;
#else
namespace ycbcr_active = portable;
#endif

// Row entries: pick the coefficient set of `matrix` (non-zero BT.709, 0 BT.601) and the kernel
// of the byte order (`blueFirst`/`swap` non-zero: blue in byte 0).
void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, int matrix, int blueFirst);
void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail, int matrix,
                  int blueFirst);
void YuyvRowToArgbWithAlpha(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                            int groups, int tail, int matrix, int swap);
void YuyvRowToArgbOpaque(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                         int matrix, int swap);
void YuyvRowToRgb24(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail, int matrix,
                    int swap);
void Rgb24RowToYuyv(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail, int matrix,
                    int swap);
void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, int matrix, int blueFirst);

// The four named chroma steps over both planes (see ChromaStep).
void UpsampleChromaFirst(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                         ChromaRows cb, ChromaRows cr, int blocks, int tail);
void UpsampleChromaMiddle(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                          ChromaRows cb, ChromaRows cr, int blocks, int tail);
void UpsampleChromaLastPair(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                            ChromaRows cb, ChromaRows cr, int blocks, int tail);
void UpsampleChromaLastSingle(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                              ChromaRows cb, ChromaRows cr, int blocks, int tail);
void PackChromaRowsFirst(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                         std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks, int tail);
void PackChromaRowsMiddle(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                          std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks, int tail);
void PackChromaRowsLastPair(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                            std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks,
                            int tail);
void PackChromaRowsLastSingle(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                              std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks,
                              int tail);
void PackPlanarRow(std::uint8_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                   const std::uint8_t* cr, int blocks, int tail);

}  // namespace skin::engine
