// Whole-image conversions between the engine's RGB pixels and YCbCr pictures, and the re-layouts
// between YCbCr forms, built on the row kernels of ycbcr_kernels.h.
//
// Widths are in pixels, pitches in bytes. Packed 4:2:2 rows hold the width rounded up to an even
// number of pixels (the last odd pixel makes a pair with its luma twice), so a packed row is
// 2 x ((width + 1) & ~1) bytes and an alpha row (width + 1) & ~1 bytes. Chroma planes hold
// (width + 1) / 2 samples per row. `matrix`: non-zero BT.709, 0 BT.601. `blueFirst`: non-zero
// for the engine's byte order (blue, green, red, alpha), 0 for red, green, blue.
//
// `bottomUp` reverses the RGB side: going to YCbCr the source is read from its last row up, going
// to RGB the destination is written from its last row up. The YCbCr side is always top-down.
//
// Interlaced 4:2:0: chroma row 2j belongs to field 0 (luma rows 0, 2, 4 ...) and 2j + 1 to field
// 1; within a field each chroma row serves two luma rows and is interpolated 3:1 between its
// neighbours. Those routines need three luma rows per field: below a height of 6 they write
// nothing and give 0.
//
// Every routine gives 1 when it converted the image and 0 when it wrote nothing (null planes,
// an empty size, a height too small for the layout, no memory for its scratch rows).
#pragma once

#include <cstdint>

namespace skin::engine {

// RGB32 to packed 4:2:2 (with the alpha bytes in a plane of their own), whole or split into the
// two fields of an interlaced picture (even source rows to field 0, odd to field 1; an odd last
// row goes to field 0 and is copied into field 1).
int Rgb32ToYuy2Alpha(std::uint8_t* dst, int dstPitch, std::uint8_t* alpha, int alphaPitch,
                     const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                     int bottomUp, int blueFirst);
int Rgb32ToYuy2AlphaFields(std::uint8_t* dst0, int pitch0, std::uint8_t* alpha0, int alphaPitch0,
                           std::uint8_t* dst1, int pitch1, std::uint8_t* alpha1, int alphaPitch1,
                           const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                           int bottomUp, int blueFirst);
int Rgb32ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int matrix, int bottomUp, int blueFirst);
int Rgb32ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                      const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                      int bottomUp, int blueFirst);
// RGB24 (three bytes a pixel) to packed 4:2:2. The row is split into groups and tail by its
// width; a source pitch wider than the row never widens what is read.
int Rgb24ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int width,
                int height, int matrix, int bottomUp, int blueFirst);
int Rgb24ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                      const std::uint8_t* src, int srcPitch, int width, int height, int matrix,
                      int bottomUp, int blueFirst);

// YCbCr to opaque RGB32. Packed fields woven into one frame (field 0 rows to even frame rows; an
// odd last frame row from field 0); no bottom-up option.
int Yuy2FieldsToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* first,
                          int firstPitch, const std::uint8_t* second, int secondPitch, int width,
                          int height, int matrix, int blueFirst);
int Interlaced420ToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                             const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                             int crPitch, int width, int height, int matrix, int bottomUp,
                             int blueFirst);
int Interlaced420ToArgbFields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                              const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                              int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                              int height, int matrix, int bottomUp, int blueFirst);
int Planar422ToArgbFrame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                         const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr, int crPitch,
                         int width, int height, int matrix, int bottomUp, int blueFirst);
// Rows 2k and 2k + 1 to row k of field 0 and field 1; an odd last row is not converted.
int Planar422ToArgbFields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                          const std::uint8_t* y, int yPitch, const std::uint8_t* cb, int cbPitch,
                          const std::uint8_t* cr, int crPitch, int width, int height, int matrix,
                          int bottomUp, int blueFirst);

// Re-layouts without colour arithmetic.
int Interlaced420ToYuy2Frame(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                             const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                             int crPitch, int width, int height);
int Interlaced420ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                              const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                              int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                              int height);
int Planar422ToYuy2(std::uint8_t* dst, int dstPitch, const std::uint8_t* y, int yPitch,
                    const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr, int crPitch,
                    int width, int height);
// An odd last row is packed into field 0 and copied into field 1.
int Planar422ToYuy2Fields(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                          const std::uint8_t* y, int yPitch, const std::uint8_t* cb, int cbPitch,
                          const std::uint8_t* cr, int crPitch, int width, int height);
// Frame row 2i <-> row i of field 0, frame row 2i + 1 <-> row i of field 1, for height / 2 pairs
// of width x bytesPerPixel bytes; an odd last frame row is neither written nor read.
int WeaveFields(std::uint8_t* dst, int dstPitch, const std::uint8_t* first, int firstPitch,
                const std::uint8_t* second, int secondPitch, int width, int height,
                int bytesPerPixel);
int SplitFields(std::uint8_t* first, int firstPitch, std::uint8_t* second, int secondPitch,
                const std::uint8_t* frame, int framePitch, int width, int height,
                int bytesPerPixel);

}  // namespace skin::engine
