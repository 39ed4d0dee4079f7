// The byte-order front ends of the YCbCr image conversions (ycbcr_images.h): each routine with
// its `blueFirst` flag fixed, `...Bgr` for the engine's byte order (blue, green, red, alpha) and
// `...Rgb` for red first. Everything else is passed through unchanged.
#pragma once

#include <cstdint>

#include "skin/engine/ycbcr_images.h"

namespace skin::engine {

// Header definitions need `inline` so that several source files can include them without duplicate
// symbols at link time. No argument is checked here: nulls, pitches and sizes reach
// Rgb32ToYuy2Alpha as given, and its int result goes back to the caller.
inline int Rgb32ToYuy2AlphaBgr(std::uint8_t* dst, int dstPitch, std::uint8_t* alpha, int alphaPitch,
                               const std::uint8_t* src, int srcPitch, int width, int height,
                               int matrix, int bottomUp) {
    // The last three arguments (matrix, bottomUp, flag) are plain ints, so an exchange among them
    // would still compile; the flag has to stay last.
    return Rgb32ToYuy2Alpha(dst, dstPitch, alpha, alphaPitch, src, srcPitch, width, height, matrix,
                            bottomUp, 1);
}

// Takes byte 0 of a source pixel as red: bytes 10, 20, 30 mean red 10, green 20, blue 30 here, but
// blue 10, green 20, red 30 in the Bgr twin.
inline int Rgb32ToYuy2AlphaRgb(std::uint8_t* dst, int dstPitch, std::uint8_t* alpha, int alphaPitch,
                               const std::uint8_t* src, int srcPitch, int width, int height,
                               int matrix, int bottomUp) {
    return Rgb32ToYuy2Alpha(dst, dstPitch, alpha, alphaPitch, src, srcPitch, width, height, matrix,
                            bottomUp, 0);
}

// The output comes in two groups, each a picture pointer and pitch followed by an alpha pointer
// and pitch. The source is a single frame with one pitch.
inline int Rgb32ToYuy2AlphaFieldsBgr(std::uint8_t* dst0, int pitch0, std::uint8_t* alpha0,
                                     int alphaPitch0, std::uint8_t* dst1, int pitch1,
                                     std::uint8_t* alpha1, int alphaPitch1, const std::uint8_t* src,
                                     int srcPitch, int width, int height, int matrix,
                                     int bottomUp) {
    return Rgb32ToYuy2AlphaFields(dst0, pitch0, alpha0, alphaPitch0, dst1, pitch1, alpha1,
                                  alphaPitch1, src, srcPitch, width, height, matrix, bottomUp, 1);
}

// The four outputs share one pointer type, so passing alpha0 where dst1 belongs compiles; the
// order is picture, alpha, picture, alpha, not both pictures first.
inline int Rgb32ToYuy2AlphaFieldsRgb(std::uint8_t* dst0, int pitch0, std::uint8_t* alpha0,
                                     int alphaPitch0, std::uint8_t* dst1, int pitch1,
                                     std::uint8_t* alpha1, int alphaPitch1, const std::uint8_t* src,
                                     int srcPitch, int width, int height, int matrix,
                                     int bottomUp) {
    return Rgb32ToYuy2AlphaFields(dst0, pitch0, alpha0, alphaPitch0, dst1, pitch1, alpha1,
                                  alphaPitch1, src, srcPitch, width, height, matrix, bottomUp, 0);
}

// YUY2 packs two pixels into four bytes (Y, Cb, Y, Cr) with no place for alpha, so this form has
// no alpha output. A row of 640 pixels goes from 2560 source bytes to 1280, hence the separate
// pitches.
inline int Rgb32ToYuy2Bgr(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                          int width, int height, int matrix, int bottomUp) {
    return Rgb32ToYuy2(dst, dstPitch, src, srcPitch, width, height, matrix, bottomUp, 1);
}

// The byte order matters for brightness as well as hue: red misread as blue would count about
// 0.114 in BT.601 luma in place of 0.299.
inline int Rgb32ToYuy2Rgb(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                          int width, int height, int matrix, int bottomUp) {
    return Rgb32ToYuy2(dst, dstPitch, src, srcPitch, width, height, matrix, bottomUp, 0);
}

// Without alpha planes an output group is just pointer and pitch, so dst1 follows pitch0 directly;
// a call adapted from the alpha form needs its arguments regrouped.
inline int Rgb32ToYuy2FieldsBgr(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                const std::uint8_t* src, int srcPitch, int width, int height,
                                int matrix, int bottomUp) {
    return Rgb32ToYuy2Fields(dst0, pitch0, dst1, pitch1, src, srcPitch, width, height, matrix,
                             bottomUp, 1);
}

inline int Rgb32ToYuy2FieldsRgb(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                const std::uint8_t* src, int srcPitch, int width, int height,
                                int matrix, int bottomUp) {
    // The height goes through as given; nothing here halves it for the two fields.
    return Rgb32ToYuy2Fields(dst0, pitch0, dst1, pitch1, src, srcPitch, width, height, matrix,
                             bottomUp, 0);
}

// Packed 24-bit pixels take three bytes, so 640 pixels fill 1920 bytes of a row, not 2560. The
// pointer type cannot tell the two depths apart, so the caller must pick the matching name.
inline int Rgb24ToYuy2Bgr(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                          int width, int height, int matrix, int bottomUp) {
    return Rgb24ToYuy2(dst, dstPitch, src, srcPitch, width, height, matrix, bottomUp, 1);
}

inline int Rgb24ToYuy2Rgb(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                          int width, int height, int matrix, int bottomUp) {
    return Rgb24ToYuy2(dst, dstPitch, src, srcPitch, width, height, matrix, bottomUp, 0);
}

inline int Rgb24ToYuy2FieldsBgr(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                const std::uint8_t* src, int srcPitch, int width, int height,
                                int matrix, int bottomUp) {
    return Rgb24ToYuy2Fields(dst0, pitch0, dst1, pitch1, src, srcPitch, width, height, matrix,
                             bottomUp, 1);
}

// Green is the middle byte under either flag; only the meaning of bytes 0 and 2 changes.
inline int Rgb24ToYuy2FieldsRgb(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                const std::uint8_t* src, int srcPitch, int width, int height,
                                int matrix, int bottomUp) {
    return Rgb24ToYuy2Fields(dst0, pitch0, dst1, pitch1, src, srcPitch, width, height, matrix,
                             bottomUp, 0);
}

// The flag describes the bytes written here rather than the bytes read, as the YUY2 fields are the
// source. Unlike the conversions from RGB, this one has no bottomUp parameter.
inline int Yuy2FieldsToArgbFrameBgr(std::uint8_t* dst, int dstPitch, const std::uint8_t* first,
                                    int firstPitch, const std::uint8_t* second, int secondPitch,
                                    int width, int height, int matrix) {
    // The flag directly follows matrix; in the neighbouring conversions that position belongs to
    // bottomUp.
    return Yuy2FieldsToArgbFrame(dst, dstPitch, first, firstPitch, second, secondPitch, width,
                                 height, matrix, 1);
}

inline int Yuy2FieldsToArgbFrameRgb(std::uint8_t* dst, int dstPitch, const std::uint8_t* first,
                                    int firstPitch, const std::uint8_t* second, int secondPitch,
                                    int width, int height, int matrix) {
    return Yuy2FieldsToArgbFrame(dst, dstPitch, first, firstPitch, second, secondPitch, width,
                                 height, matrix, 0);
}

// 4:2:0 chroma has half the luma's width and height: a 720 by 480 picture has 360 by 240 samples
// in cb and as many in cr. Hence a pitch of its own after each plane pointer.
inline int Interlaced420ToArgbFrameBgr(std::uint8_t* dst, int dstPitch, const std::uint8_t* y,
                                       int yPitch, const std::uint8_t* cb, int cbPitch,
                                       const std::uint8_t* cr, int crPitch, int width, int height,
                                       int matrix, int bottomUp) {
    return Interlaced420ToArgbFrame(dst, dstPitch, y, yPitch, cb, cbPitch, cr, crPitch, width,
                                    height, matrix, bottomUp, 1);
}

// Passing cr before cb does not amount to choosing the other flag: the flag only places red and
// blue, whereas exchanged chroma planes alter green too, because its Cb and Cr weights differ.
inline int Interlaced420ToArgbFrameRgb(std::uint8_t* dst, int dstPitch, const std::uint8_t* y,
                                       int yPitch, const std::uint8_t* cb, int cbPitch,
                                       const std::uint8_t* cr, int crPitch, int width, int height,
                                       int matrix, int bottomUp) {
    return Interlaced420ToArgbFrame(dst, dstPitch, y, yPitch, cb, cbPitch, cr, crPitch, width,
                                    height, matrix, bottomUp, 0);
}

// Two destinations stand ahead of the source planes, which moves every argument from y onwards two
// places along compared with the frame form.
inline int Interlaced420ToArgbFieldsBgr(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1,
                                        int pitch1, const std::uint8_t* y, int yPitch,
                                        const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                                        int crPitch, int width, int height, int matrix,
                                        int bottomUp) {
    return Interlaced420ToArgbFields(dst0, pitch0, dst1, pitch1, y, yPitch, cb, cbPitch, cr,
                                     crPitch, width, height, matrix, bottomUp, 1);
}

inline int Interlaced420ToArgbFieldsRgb(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1,
                                        int pitch1, const std::uint8_t* y, int yPitch,
                                        const std::uint8_t* cb, int cbPitch, const std::uint8_t* cr,
                                        int crPitch, int width, int height, int matrix,
                                        int bottomUp) {
    return Interlaced420ToArgbFields(dst0, pitch0, dst1, pitch1, y, yPitch, cb, cbPitch, cr,
                                     crPitch, width, height, matrix, bottomUp, 0);
}

// 4:2:2 chroma is halved across only, so 720 by 480 has 360 by 480 samples in each chroma plane,
// twice the rows of 4:2:0. The parameter types match Interlaced420ToArgbFrameBgr's, so calling the
// wrong one compiles.
inline int Planar422ToArgbFrameBgr(std::uint8_t* dst, int dstPitch, const std::uint8_t* y,
                                   int yPitch, const std::uint8_t* cb, int cbPitch,
                                   const std::uint8_t* cr, int crPitch, int width, int height,
                                   int matrix, int bottomUp) {
    return Planar422ToArgbFrame(dst, dstPitch, y, yPitch, cb, cbPitch, cr, crPitch, width, height,
                                matrix, bottomUp, 1);
}

inline int Planar422ToArgbFrameRgb(std::uint8_t* dst, int dstPitch, const std::uint8_t* y,
                                   int yPitch, const std::uint8_t* cb, int cbPitch,
                                   const std::uint8_t* cr, int crPitch, int width, int height,
                                   int matrix, int bottomUp) {
    return Planar422ToArgbFrame(dst, dstPitch, y, yPitch, cb, cbPitch, cr, crPitch, width, height,
                                matrix, bottomUp, 0);
}

inline int Planar422ToArgbFieldsBgr(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                    const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                                    int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                                    int height, int matrix, int bottomUp) {
    return Planar422ToArgbFields(dst0, pitch0, dst1, pitch1, y, yPitch, cb, cbPitch, cr, crPitch,
                                 width, height, matrix, bottomUp, 1);
}

inline int Planar422ToArgbFieldsRgb(std::uint8_t* dst0, int pitch0, std::uint8_t* dst1, int pitch1,
                                    const std::uint8_t* y, int yPitch, const std::uint8_t* cb,
                                    int cbPitch, const std::uint8_t* cr, int crPitch, int width,
                                    int height, int matrix, int bottomUp) {
    // The one flag covers both dst0 and dst1, so a single call cannot give the two fields
    // different byte orders.
    return Planar422ToArgbFields(dst0, pitch0, dst1, pitch1, y, yPitch, cb, cbPitch, cr, crPitch,
                                 width, height, matrix, bottomUp, 0);
}

}  // namespace skin::engine
