// Small helpers shared by the Button, Static, ScrollBar, progress, trackbar and up-down controls:
// notifications to the parent and colours (per-window state is in control_util.h).
#pragma once

#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/window.h"

namespace tarvex::controls::support {

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// Asks the parent for the background brush (and lets it set colours in `dc`); the class default
// when the parent gives none.
inline HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColorMessage) {
    HWND parent = NotifyTarget(hwnd);
    HBRUSH brush = nullptr;
    if (parent)
        brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    if (!brush) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        brush = GetSysColorBrush(COLOR_BTNFACE);
    }
    return brush;
}

inline HFONT FontFor(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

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

}  // namespace tarvex::controls::support
