// The row entries: each picks the coefficient set and the kernel of its flags and hands the row
// to the active build.
#include "skin/engine/ycbcr_kernels.h"

namespace skin::engine {

void RgbToYuy2AlphaRow(std::uint8_t* dst, std::uint8_t* alpha, const std::uint8_t* src, int blocks,
                       int tail, int matrix, int blueFirst) {
    ycbcr_active::RgbToYuy2AlphaRow(dst, alpha, src, blocks, tail,
                                    ForwardCoefficientsFor(matrix, blueFirst));
}

void RgbToYuy2Row(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail, int matrix,
                  int blueFirst) {
    ycbcr_active::RgbToYuy2Row(dst, src, blocks, tail, ForwardCoefficientsFor(matrix, blueFirst));
}

void YuyvRowToArgbWithAlpha(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                            int groups, int tail, int matrix, int swap) {
    const InverseCoefficients& k = InverseCoefficientsFor(matrix);
    if (swap)
        ycbcr_active::YuyvToArgbAlphaKernelSwapped(dst, src, alpha, groups, tail, k);
    else
        ycbcr_active::YuyvToArgbAlphaKernel(dst, src, alpha, groups, tail, k);
}

void YuyvRowToArgbOpaque(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail,
                         int matrix, int swap) {
    const InverseCoefficients& k = InverseCoefficientsFor(matrix);
    if (swap)
        ycbcr_active::YuyvToArgbOpaqueKernelSwapped(dst, src, groups, tail, k);
    else
        ycbcr_active::YuyvToArgbOpaqueKernel(dst, src, groups, tail, k);
}

void YuyvRowToRgb24(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail, int matrix,
                    int swap) {
    ycbcr_active::YuyvToRgb24Kernel(dst, src, groups, tail, InverseCoefficientsFor(matrix),
                                    swap != 0);
}

void Rgb24RowToYuyv(std::uint8_t* dst, const std::uint8_t* src, int groups, int tail, int matrix,
                    int swap) {
    ycbcr_active::Rgb24ToYuyvKernel(dst, src, groups, tail, ForwardCoefficientsFor(matrix, swap));
}

void PlanarRowToArgb(std::uint32_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                     const std::uint8_t* cr, int groups, int tail, int matrix, int blueFirst) {
    ycbcr_active::PlanarRowToArgb(dst, y, cb, cr, groups, tail, InverseCoefficientsFor(matrix),
                                  blueFirst != 0);
}

void UpsampleChromaFirst(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                         ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    ycbcr_active::UpsampleChroma(ChromaStep::First, cbOut, crOut, outStep, cb, cr, blocks, tail);
}

void UpsampleChromaMiddle(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                          ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    ycbcr_active::UpsampleChroma(ChromaStep::Middle, cbOut, crOut, outStep, cb, cr, blocks, tail);
}

void UpsampleChromaLastPair(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                            ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    ycbcr_active::UpsampleChroma(ChromaStep::LastPair, cbOut, crOut, outStep, cb, cr, blocks, tail);
}

void UpsampleChromaLastSingle(std::uint8_t* cbOut, std::uint8_t* crOut, std::ptrdiff_t outStep,
                              ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    ycbcr_active::UpsampleChroma(ChromaStep::LastSingle, cbOut, crOut, outStep, cb, cr, blocks,
                                 tail);
}

void PackChromaRowsFirst(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                         std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks, int tail) {
    ycbcr_active::PackChromaRows(ChromaStep::First, dst, dstStep, y, yStep, cb, cr, blocks, tail);
}

void PackChromaRowsMiddle(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                          std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks,
                          int tail) {
    ycbcr_active::PackChromaRows(ChromaStep::Middle, dst, dstStep, y, yStep, cb, cr, blocks, tail);
}

void PackChromaRowsLastPair(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                            std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks,
                            int tail) {
    ycbcr_active::PackChromaRows(ChromaStep::LastPair, dst, dstStep, y, yStep, cb, cr, blocks,
                                 tail);
}

void PackChromaRowsLastSingle(std::uint8_t* dst, std::ptrdiff_t dstStep, const std::uint8_t* y,
                              std::ptrdiff_t yStep, ChromaRows cb, ChromaRows cr, int blocks,
                              int tail) {
    ycbcr_active::PackChromaRows(ChromaStep::LastSingle, dst, dstStep, y, yStep, cb, cr, blocks,
                                 tail);
}

void PackPlanarRow(std::uint8_t* dst, const std::uint8_t* y, const std::uint8_t* cb,
                   const std::uint8_t* cr, int blocks, int tail) {
    ycbcr_active::PackPlanarRow(dst, y, cb, cr, blocks, tail);
}

}  // namespace skin::engine
