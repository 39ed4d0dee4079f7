// Drawing a skin image into a rectangle by its layout mode: 0 natural size clipped, 1 stretched,
// 2 and 3 three parts across or down with the middle stretched, 4 tiled, 5 and 6 three parts with
// the middle tiled, 7 nine-grid. Into a renderer (every piece composed with alpha through
// DrawImageAt) or, for modes 0 to 3, straight onto a device context.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "skin/resources/skin_store.h"

class CDSBufferDC;

namespace skin {

// Anything that can draw image pieces: the renderer, or a recorder in tests.
class ImagePieceSink {
public:
    virtual ~ImagePieceSink() = default;
    virtual int DrawImageAt(int x, int y, int w, int h, const std::uint32_t* pixels, int sx, int sy,
                            int sw, int sh, int imageWidth, int imageHeight) = 0;
};

void DrawSkinImage(ImagePieceSink* sink, const std::uint32_t* pixels, const DSSkinImage* img,
                   int left, int top, int right, int bottom);
void DrawSkinImage(CDSBufferDC* dc, const std::uint32_t* pixels, const DSSkinImage* img, int left,
                   int top, int right, int bottom);
void DrawSkinImageToDC(HDC dc, const std::uint32_t* pixels, const DSSkinImage* img, int left,
                       int top, int right, int bottom);

// The one DIB copy and the one stretch under every skin output (destination first, then the block
// and its size): a block of width x height 32-bit pixels stored top row first (`topDown`) or
// bottom row first, described to GDI by a 40-byte header (the height negated when top-down). Source
// rows count from the bottom of the image either way, as GDI counts them. They give what GDI gives,
// 0 for a missing context or block or an empty size.
int BlitDib(HDC dc, int xDest, int yDest, int cx, int cy, const std::uint32_t* pixels, int width,
            int height, int xSrc, int ySrc, bool topDown);
int StretchDib(HDC dc, int xDest, int yDest, int cxDest, int cyDest, const std::uint32_t* pixels,
               int width, int height, int xSrc, int ySrc, int cxSrc, int cySrc, bool topDown);

}  // namespace skin
