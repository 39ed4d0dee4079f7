// Small utilities over blocks of 32-bit pixels (blue, green, red, alpha bytes in memory order).
#pragma once

#include <cstdint>

#include "skin/image/image_files.h"  // FlipRows, LoadImageFile, the bitmap files

namespace skin {

// Nearest-neighbour resize: target (x, y) = source (sw * x / tw, sh * y / th). Equal sizes copy.
// A target of at most 1 x 1, or an empty size, draws nothing and gives 0; else 1. The row and
// column tables are kept for the next call of the same four sizes (animation frames) and are
// sized to the request, whatever its size. User-interface thread only.
int ResizeNearest(std::uint32_t* target, int targetWidth, int targetHeight,
                  const std::uint32_t* source, int sourceWidth, int sourceHeight);
// Frees the kept tables (the module's release does it).
void FreeResizeTables();

// Every pixel's alpha byte becomes `alpha`.
void SetAlphaBytes(std::uint32_t* pixels, int width, int height, std::uint8_t alpha);
// Colour bytes become value x alpha / 255 (integer division), the alpha byte 255. Nothing for a
// null block or a size below 1.
void FlattenAlpha(std::uint32_t* pixels, int width, int height);

}  // namespace skin
