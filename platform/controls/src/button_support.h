// Small helpers shared by the Button, Static, ScrollBar, progress, trackbar and up-down controls:
// notifications to the parent, colours, and the images of buttons and statics (per-window state
// is in control_util.h).
#pragma once

#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/icons.h"
#include "platform/window.h"

namespace tarvex::controls::support {

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// Asks the parent for the background brush (and lets it set colours in `dc`); the class default
// when the parent gives none.
inline HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColorMessage) {
    HWND parent = NotifyTarget(hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(SendMessage(
            parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    return brush;
}

inline HFONT FontFor(HFONT font) {
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

inline void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Fills the arrow triangle `pts` with the system colour `colourIndex`, without an outline.
inline void FillArrow(HDC dc, const POINT (&pts)[3], int colourIndex) {
    HGDIOBJ ob = SelectObject(dc, GetSysColorBrush(colourIndex));
    HGDIOBJ op = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, pts, 3);
    SelectObject(dc, ob);
    SelectObject(dc, op);
}

// ---- Images of buttons and statics (BM_SETIMAGE, STM_SETIMAGE) -------------------------------

inline bool IsIconType(WPARAM imageType) {
    return imageType == IMAGE_ICON || imageType == IMAGE_CURSOR;
}

// The size of `image` when it is of the kind asked for (an icon or a bitmap); false when there is
// none, it is of the other kind, or the handle is bad.
inline bool ImageSizeOf(HANDLE image, WPARAM imageType, bool icon, SIZE* size) {
    if (!image) return false;
    if (icon)
        return IsIconType(imageType) && tarvex::gfx::GetIconSize(static_cast<HICON>(image), size);
    if (imageType != IMAGE_BITMAP) return false;
    BITMAP bm{};
    if (!GetObject(image, sizeof bm, &bm)) return false;
    *size = SIZE{bm.bmWidth, bm.bmHeight};
    return true;
}

// Draws an icon or a bitmap of `size` pixels stretched over `dst`.
inline void DrawImageIn(HDC dc, HANDLE image, WPARAM imageType, SIZE size, const RECT& dst) {
    int w = dst.right - dst.left, h = dst.bottom - dst.top;
    if (IsIconType(imageType)) {
        DrawIconEx(dc, dst.left, dst.top, static_cast<HICON>(image), w, h, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, image);
    StretchBlt(dc, dst.left, dst.top, w, h, mem, 0, 0, size.cx, size.cy, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// The answer to BM_GETIMAGE / STM_GETIMAGE: the image held when it is of the type asked for
// (icons and cursors count as one kind).
inline LRESULT ImageOfType(HANDLE image, WPARAM held, WPARAM asked) {
    if (IsIconType(asked)) return IsIconType(held) ? reinterpret_cast<LRESULT>(image) : 0;
    return held == asked ? reinterpret_cast<LRESULT>(image) : 0;
}

}  // namespace tarvex::controls::support
