// Image files outside the skin: any file the image library reads (a cursor, a picture box's
// picture) and Windows bitmap files of 32-bit pixels.
//
// Sizes read from a file are refused when empty or above the pixel cap (a setting, 64 Mi pixels
// by default), so no caller divides by a zero size or allocates without bound.
#pragma once

#include <cstdint>

namespace skin {

// The largest image (in pixels) a file may hand out; 0 or less restores the default.
constexpr std::int64_t kDefaultImageFilePixelCap = 64ll * 1024 * 1024;
void SetImageFilePixelCap(std::int64_t pixels);
std::int64_t ImageFilePixelCap();

// How LoadImageFile waits between tries; null restores the real sleep. Tests pass a fake clock.
using ImageFileWait = void (*)(int milliseconds);
void SetImageFileWait(ImageFileWait wait);

// Up to three tries to open `path` through the image library (32-bit output), 50 ms apart (a
// wait follows every failed try). On success *pixels is a new zero-filled block of width x height
// pixels (rows top first) that the caller frees with std::free, and 1. On failure 0 and the
// outputs untouched. Needs LoadImageCodecs.
int LoadImageFile(const char* path, std::uint32_t** pixels, int* width, int* height);

// Swaps row i with row height - 1 - i for every i below height / 2. Nothing for a null block or
// a size below 1.
void FlipRows(std::uint32_t* pixels, int width, int height);

// A bitmap file of exactly `width` x `height` pixels at 32 bits per pixel: its pixel bytes (at
// most width x height x 4, as many as the header's image size states) into `target`, rows as
// stored (bottom row first), flipped top row first with `flip`. 0 for a file that cannot be
// read, a short or truncated file, another size or depth: `target` may then be partly written.
int ReadBitmapFile(const char* path, int width, int height, std::uint32_t* target, bool flip);

// Writes a bitmap file (54 bytes of headers, then width x height x bits / 8 bytes of `pixels`
// as given). 0 when the file cannot be written or the sizes are not positive.
int WriteBitmapFile(const char* path, int width, int height, int bitsPerPixel, const void* pixels);

}  // namespace skin
