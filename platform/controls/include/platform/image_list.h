// Image lists: a row of equally sized images (each with a mask or an alpha channel) that
// controls draw by index. An HIMAGELIST is an object of this library; a stale handle makes
// every call fail (FALSE, -1, null), never crash. Calls may come from any thread.
//
// Images are kept as 32-bit pixels. A list made with ILC_MASK keeps a mask per image and draws
// masked pixels transparently (or over the background colour); 32-bit images with an alpha
// channel are blended over the destination. Without ILC_MASK every image is drawn opaque.
#pragma once

#include "platform/common_controls.h"
#include "platform/gdi.h"
#include "platform/icons.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// ImageList_Create flags.
constexpr UINT ILC_MASK = 0x00000001;
constexpr UINT ILC_COLOR = 0x00000000;
constexpr UINT ILC_COLORDDB = 0x000000FE;
constexpr UINT ILC_COLOR4 = 0x00000004;
constexpr UINT ILC_COLOR8 = 0x00000008;
constexpr UINT ILC_COLOR16 = 0x00000010;
constexpr UINT ILC_COLOR24 = 0x00000018;
constexpr UINT ILC_COLOR32 = 0x00000020;

// Drawing styles.
constexpr UINT ILD_NORMAL = 0x00000000;
constexpr UINT ILD_TRANSPARENT = 0x00000001;
constexpr UINT ILD_MASK = 0x00000010;
constexpr UINT ILD_IMAGE = 0x00000020;
constexpr UINT ILD_BLEND25 = 0x00000002;
constexpr UINT ILD_BLEND50 = 0x00000004;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_SELECTED = ILD_BLEND50;

// ImageList_Copy.
constexpr UINT ILCF_MOVE = 0x00000000;
constexpr UINT ILCF_SWAP = 0x00000001;

// Colours (CLR_NONE, CLR_DEFAULT in common_controls.h): CLR_NONE draws no background (or, as a
// blend colour, blends with the destination); CLR_DEFAULT takes the list's background colour
// (or, as a blend colour, the highlight colour).

struct IMAGEINFO {
    HBITMAP hbmImage;  // the list's own bitmaps (all images side by side): do not delete them
    HBITMAP hbmMask;   // null for a list without ILC_MASK
    int Unused1;
    int Unused2;
    RECT rcImage;  // where the image lies in those bitmaps
};

// `cx` x `cy` images (1 to 1024 pixels a side); room for `initial` images, growing by `grow`.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// A deep copy of the list (images, masks, background colour).
HIMAGELIST ImageList_Duplicate(HIMAGELIST list);

int ImageList_GetImageCount(HIMAGELIST list);
// Grows with blank (transparent) images or drops images from the end.
BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the image size and removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);

// Adds every `cx`-wide slice of the bitmap (its height must be at least `cy`; a partial slice at
// the right is dropped). `mask` (white = transparent) may be null. Returns the index of the first
// new image, -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The same, with every pixel of colour `maskColour` transparent (and black in the stored image).
// The caller's bitmap is not changed.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// Replaces image `index` (-1 appends) by the icon, stretched to the list's size; returns the
// index or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) {
    return ImageList_ReplaceIcon(list, -1, icon);
}
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// Removes image `index`; -1 removes them all.
BOOL ImageList_Remove(HIMAGELIST list, int index);
inline BOOL ImageList_RemoveAll(HIMAGELIST list) { return ImageList_Remove(list, -1); }
// Copies (ILCF_MOVE) or swaps (ILCF_SWAP) images within one list.
BOOL ImageList_Copy(HIMAGELIST dst, int dstIndex, HIMAGELIST src, int srcIndex, UINT flags);

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// A new icon of the image (the caller destroys it); `flags` is an ILD_ style (ILD_NORMAL).
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

// Draws image `index` with its top-left corner at (x, y). DrawEx draws the top-left `dx` x
// `dy` part (0: the whole image) with background `bk` and blend colour `fg`.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style);

// ---- Drag images -----------------------------------------------------------------------------
// One drag image at a time, shown in a small topmost layered window that lets the mouse through;
// the drag calls come from one user-interface thread (the one that runs the drag).
// Positions are relative to the upper-left corner of the lock window's rectangle (the screen for
// a null window); the hot spot of the image lies at the position.

// Starts a drag showing image `index` (copied) with its hot spot at (dx, dy); ends an earlier
// drag first.
BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot);
// Shows the drag image at (x, y) of `lock` (null: the screen).
BOOL ImageList_DragEnter(HWND lock, int x, int y);
BOOL ImageList_DragMove(int x, int y);
// Hides the drag image (it stays ready to show again).
BOOL ImageList_DragLeave(HWND lock);
BOOL ImageList_DragShowNolock(BOOL show);
void ImageList_EndDrag();
// The list holding the drag image, with the position and hot spot; null when no drag runs.
HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot);
