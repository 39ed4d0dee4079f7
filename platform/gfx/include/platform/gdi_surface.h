// Services of the graphics layer for the window manager, the display and tests: device contexts
// over a part of a surface (window and client DCs), direct access to a bitmap's pixels, the
// font configuration, and PNG snapshots.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi.h"

namespace tarvex::gfx {

// A device context drawing into `surface` (a bitmap made here) with its logical origin at
// `origin` in surface pixels and every pixel outside `visible` (surface coordinates; null = the
// whole surface) left alone. The DC does not own the surface; it holds it alive until the DC
// is deleted with DeleteDC. GetObjectType answers OBJ_DC for it.
HDC CreateSurfaceDC(HBITMAP surface, POINT origin, const RECT* visible);

// Replaces the visible area of a surface DC by a region (surface coordinates; copied; null =
// the whole surface) and its origin. The DC's own clip region, selected objects and state stay.
BOOL SetSurfaceDCArea(HDC dc, POINT origin, HRGN visible);

// A 32-bit DIB section of width x height (top row first unless `topDown` is false); `bits`
// receives its pixels (may be null). Null when the size is refused.
HBITMAP CreateDib32(int width, int height, std::uint32_t** bits, bool topDown = true);

// The bitmap a DC draws into (the selected bitmap of a memory DC, the surface of a surface DC).
HBITMAP GetSurfaceBitmap(HDC dc);

// The pixels of a bitmap: top row first, `stride` bytes apart (width x 4); null for a bad handle.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};
PixelView LockBitmapPixels(HBITMAP bitmap);

// Font configuration. By default fonts come from the system's fontconfig setup. A program or
// test may pin a configuration file instead (before the first font is used, or it resets the
// font caches). The environment variable TARVEX_FONTCONFIG_FILE does the same at start-up.
bool UseFontConfigFile(const std::string& path);

// Writes a bitmap as a PNG file. With `keepAlpha` false every pixel is written opaque (a screen
// shot: windows do not carry transparency); with true the alpha channel is kept as it is.
bool SaveBitmapPng(HBITMAP bitmap, const std::string& path, bool keepAlpha = false);
bool SaveDCPng(HDC dc, const std::string& path, bool keepAlpha = false);

}  // namespace tarvex::gfx
