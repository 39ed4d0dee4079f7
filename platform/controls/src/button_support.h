// Small helpers shared by the Button, Static, ScrollBar, progress, trackbar and up-down controls:
// per-window state in the first extra window bytes, notifications to the parent, colours.
#pragma once

#include "platform/common_controls.h"
#include "platform/window.h"

namespace tarvex::controls::support {

// The control's state object lives behind the pointer in the window's extra bytes (offset 0).
template <class T>
T* StateOf(HWND hwnd) {
    return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

template <class T>
T* CreateState(HWND hwnd) {
    T* s = new T();
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return s;
}

template <class T>
void DestroyState(HWND hwnd) {
    delete StateOf<T>(hwnd);
    SetWindowLongPtr(hwnd, 0, 0);
}

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// The window notifications go to: the parent of a child window.
inline HWND NotifyTarget(HWND hwnd) { return GetParent(hwnd); }

inline void SendCommand(HWND hwnd, UINT code) {
    HWND parent = NotifyTarget(hwnd);
    if (!parent) return;
    int id = GetDlgCtrlID(hwnd);
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(hwnd));
}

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

}  // namespace tarvex::controls::support
