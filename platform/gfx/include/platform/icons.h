// Icons: small pictures with a transparency mask or an alpha channel, drawn onto device
// contexts. An HICON is an object of this library; a stale or foreign handle makes every call
// fail (FALSE / null), never crash.
//
// An icon holds a colour image and a mask of the same size. Where the colour image carries an
// alpha channel (some pixel with a non-zero alpha byte) it is drawn alpha-blended and the mask
// only serves DI_MASK; otherwise it is drawn the classic way: the mask ANDed onto the
// destination, then the colour image XORed over it (mask bit 1 = leave the destination, or
// invert it where the colour pixel is not black).
//
// The standard cursors of the window manager (LoadCursor with a null instance) are ids of the
// window manager, not icon objects: DrawIcon and the other calls here refuse them. Cursors made
// from cursor files (LoadImage with IMAGE_CURSOR) are icon objects with fIcon FALSE and a hot
// spot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi.h"

struct ICONINFO {
    BOOL fIcon;  // TRUE: an icon; FALSE: a cursor (the hot spot counts)
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;   // AND mask; without a colour bitmap twice as high: AND half over XOR half
    HBITMAP hbmColor;  // may be null (a monochrome icon)
};
using PICONINFO = ICONINFO*;

// DrawIconEx flags.
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_COMPAT = 0x0004;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
constexpr UINT DI_NOMIRROR = 0x0010;

// CreateIconFromResourceEx flags (LR_DEFAULTCOLOR, LR_MONOCHROME, LR_DEFAULTSIZE, LR_SHARED are
// the loader's values).
constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
constexpr UINT LR_MONOCHROME = 0x00000001;
constexpr UINT LR_LOADFROMFILE = 0x00000010;
constexpr UINT LR_LOADTRANSPARENT = 0x00000020;
constexpr UINT LR_DEFAULTSIZE = 0x00000040;
constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
constexpr UINT LR_SHARED = 0x00008000;

// The size icons are drawn at by DrawIcon and DI_DEFAULTSIZE (the system icon size), and the
// small icon size.
constexpr int kSystemIconSize = 32;
constexpr int kSmallIconSize = 16;

// Copies both bitmaps (the caller keeps its own). Null for a missing mask, a colour bitmap of
// another size than the mask, or sizes beyond 1024 pixels a side.
HICON CreateIconIndirect(const ICONINFO* info);
// Fresh copies of the icon's bitmaps that the caller deletes (DeleteObject).
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
// Refuses shared icons (those the loader hands out with LR_SHARED or for the standard ids):
// they live as long as the process.
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HICON cursor);

// An icon from one image of an icon or cursor file: PNG bytes, or a DIB (BITMAPINFOHEADER,
// colour table, XOR image and AND mask; the header's height counts both). For a cursor
// (`isIcon` FALSE) the bytes start with the hot spot (two 16-bit values). `cx`/`cy` 0 keep the
// image's size (or take the system size with LR_DEFAULTSIZE); other sizes stretch it. Damaged
// bytes give null.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon, DWORD version, int cx,
                               int cy, UINT flags);
HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL isIcon, DWORD version);

// Draws at the system icon size (32 x 32).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// `cx`/`cy` 0: the icon's size (the system size with DI_DEFAULTSIZE); other sizes stretch it.
// `flickerFreeBrush` non-null: the icon is first drawn over that brush off screen and the
// result copied. `step` (the frame of an animated cursor) is ignored: icons have one frame.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step,
                HBRUSH flickerFreeBrush, UINT flags);

namespace tarvex::gfx {

// Whether `icon` is a live icon object.
bool IsIcon(HICON icon);

// The icon's size; false for a bad handle.
bool GetIconSize(HICON icon, SIZE* size);

// An icon from straight-alpha pixels 0xAARRGGBB (top row first); pixels with alpha 0 are
// masked. `isIcon` FALSE makes a cursor with the given hot spot.
HICON CreateIconFromPixels(int width, int height, const std::uint32_t* pixels, BOOL isIcon = TRUE,
                           POINT hotspot = POINT{0, 0});

// Marks an icon as shared: DestroyIcon refuses it from then on.
bool MarkIconShared(HICON icon);

}  // namespace tarvex::gfx
