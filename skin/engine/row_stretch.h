// Two resamplers outside the blit machinery: a horizontal stretch of 32-bit rows at a fixed step
// of 4/3 source pixels per destination pixel (4n pixels become 3n), and a bilinear scaler of
// packed 4:2:2 YCbCr images. Both take samples beyond the source edge as zero, so the last
// destination pixels and rows fade toward zero instead of repeating the edge.
#pragma once

#include <cstdint>

namespace skin::engine {

// The stretch's process-wide tables for destination positions 0..4095: index[i] = truncate(a)
// and fraction[i] = truncate(fmod(a, 1) x 256), a = i x 1.3333334 in single precision.
// `BuildStretchTables` fills them (again); `FreeStretchTables` drops them; the stretch builds
// them itself when they are missing. Safe to call from any thread.
void BuildStretchTables();
void FreeStretchTables();
constexpr int kStretchTableSize = 4096;
// The table entries of position i (builds the tables when missing); for tests and tools.
void StretchTableEntry(int i, std::int32_t* index, std::uint8_t* fraction);

// `rows` rows of `length` destination pixels from source rows of `srcWidth` pixels: position j
// reads source pixels k = index[j] and k + 1 with weights 256 - w and w (w = fraction[j]), per
// byte ((256 - w) p + w q) >> 8; a missing k + 1 counts as zero and a k past the row gives 0.
// Gives 1, or 0 with nothing written for a length over 4096 or a missing buffer.
int StretchRowsThreeQuarters(std::uint32_t* dst, int length, int dstPitch, const std::uint32_t* src,
                             int srcWidth, int srcPitch, int rows);

// Scales a packed 4:2:2 image (pairs Y0 Cb Y1 Cr, widths even) to dstW x dstH with bilinear
// interpolation in single precision, chroma averaged back per output pair. Gives 1, or 0 with
// nothing written when a buffer is missing, a size is not positive, or no memory for its rows.
int ScaleYuyvBilinear(std::uint8_t* dst, int dstPitch, int dstW, int dstH, const std::uint8_t* src,
                      int srcPitch, int srcW, int srcH);

// One unpacked 4:2:2 pixel: luma, the pair's Cb, the pair's Cr, a fourth lane (0).
struct alignas(16) YuyvSample {
    float v[4];
};

// The row kernels of both resamplers in the engine's two builds (pixel_kernels.h): `portable`
// and `sse2` (four bytes or four channels a vector), the same bits for every input.
namespace portable {
// `length` destination pixels of one stretched row (StretchRowsThreeQuarters).
void StretchRow(std::uint32_t* dst, const std::uint32_t* src, int srcWidth, int length,
                const std::int32_t* index, const std::uint8_t* fraction);
// `outW` scaled samples from two unpacked source rows of `srcW` samples, the lower weighted by
// fy: sample x at u = x x sx (summed in single precision), each channel rounded to a byte.
void ScaleSampleRow(YuyvSample* out, const YuyvSample* upper, const YuyvSample* lower, int srcW,
                    int outW, float fy, float sx);
}  // namespace portable

#if defined(__SSE2__) && !defined(TARVEX_SKIN_SCALAR)
#define TARVEX_SKIN_HAS_SSE2_STRETCH 1
namespace sse2 {
void StretchRow(std::uint32_t* dst, const std::uint32_t* src, int srcWidth, int length,
                const std::int32_t* index, const std::uint8_t* fraction);
void ScaleSampleRow(YuyvSample* out, const YuyvSample* upper, const YuyvSample* lower, int srcW,
                    int outW, float fy, float sx);
}  // namespace sse2
namespace stretch_active = sse2;
#else
namespace stretch_active = portable;
#endif

}  // namespace skin::engine
