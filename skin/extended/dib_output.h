// Output of 32-bit pixel blocks to a device context: straight copies and stretches, skin images
// by layout mode, three-part strips and tiles. Every call takes the block's row order: `topDown`
// for a block stored top row first, else bottom row first. Source coordinates follow GDI's rule
// for a block: rows count from the bottom of the image in either order, so one call draws the
// same picture from a top-down block and from its bottom-up twin.
//
// The copies give what GDI gives (the scan lines copied); nothing is checked beyond null
// contexts and blocks and empty sizes, which draw nothing.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

namespace skin {

// BlitDib (xDest, yDest, cx, cy, xSrc, ySrc) and StretchDib come from skin_image_draw.h.
// The destination's size from the source (0, 0).
int BlitDibToRect(HDC dc, int left, int top, int right, int bottom, const std::uint32_t* pixels,
                  int width, int height, bool topDown);
// The destination's size from the source (xSrc, ySrc).
int BlitDibRectToRect(HDC dc, int left, int top, int right, int bottom, int xSrc, int ySrc,
                      const std::uint32_t* pixels, int width, int height, bool topDown);
// A source rectangle (left, top, right, bottom in GDI's source coordinates) stretched over a
// destination rectangle; the whole block stretched over one.
int StretchDibRect(HDC dc, const RECT& dest, const RECT& src, const std::uint32_t* pixels,
                   int width, int height, bool topDown);
int StretchDibToRect(HDC dc, const RECT& dest, const std::uint32_t* pixels, int width, int height,
                     bool topDown);

// A device bitmap made from a bottom-up block, and a bitmap's pixels read back as bottom-up
// rows (1, or 0 when nothing was read).
HBITMAP CreateDibBitmap(HDC dc, const std::uint32_t* pixels, int width, int height);
int ReadBitmapPixels(HDC dc, HBITMAP bitmap, int width, int lines, std::uint32_t* target);

// A skin image into (left, top, right, bottom) by its record's layout mode: 0 natural size cut
// to the rectangle, 1 stretched, 2 three parts side by side (caps of margin 1 and margin 2, the
// middle stretched over the width less margins 1 and 3, so with a two-margin record the right
// cap lies over the middle's end), 3 three parts stacked. Other modes draw nothing (the
// renderer's DrawSkinImage draws them).
void DrawDibImage(HDC dc, const std::uint32_t* pixels, const DSSkinImage* info, int left, int top,
                  int right, int bottom, bool topDown);
void DrawDibImageAt(HDC dc, const std::uint32_t* pixels, const DSSkinImage* info, int left, int top,
                    int width, int height, bool topDown);

// A strip of two caps (`first` and `second` pixels of the source) around a middle repeated
// across (or down, `vertical`) the destination. The middle is stretched in the cross direction
// when the source and destination differ there; `kind` 1 forces that, 2 forbids it.
// `bottomAdjust` moves a vertical strip's bottom cap one pixel lower when the destination
// height modulo the middle height is odd (copies only).
struct DibStrip {
    const std::uint32_t* pixels = nullptr;
    int blockWidth = 0, blockHeight = 0;  // the whole block
    int sourceX = 0, sourceY = 0;         // the strip's corner in the block (GDI coordinates)
    int width = 0, height = 0;            // the strip's size
    int first = 0, second = 0;            // cap sizes
};
void DrawDibThreePart(HDC dc, const DibStrip& strip, int left, int top, int right, int bottom,
                      bool vertical, bool topDown, int kind, bool bottomAdjust);
void DrawDibThreePart(HDC dc, const std::uint32_t* pixels, int width, int height, int first,
                      int second, int left, int top, int right, int bottom, bool vertical,
                      bool topDown, int kind, bool bottomAdjust);

// Draws only when both switches are on: the block's rows below `split` at the bottom of the
// rectangle, then its rows from `split` up repeated upwards to the top.
void DrawDibTiledUp(HDC dc, const std::uint32_t* pixels, int width, int lines, int split, int left,
                    int top, int right, int bottom, bool on, bool topDown, bool on2);
// The whole block repeated down from `top` to `end` (vertical) or across from `left` to `end`.
void TileDib(HDC dc, const std::uint32_t* pixels, int width, int lines, int left, int top, int end,
             bool vertical, bool topDown);
// A source rectangle of a top-down block (image coordinates, top row 0) repeated across the
// destination, stretched to its height: whole copies, then the first columns for what remains.
// 0 for a null context or a source rectangle that is empty or leaves the image; else 1.
int TileDibHorizontally(HDC dc, const RECT& dest, const std::uint32_t* pixels, int width,
                        int height, const RECT& src);

}  // namespace skin
