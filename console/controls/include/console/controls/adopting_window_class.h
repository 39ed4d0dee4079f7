// The window classes of the controls that a dialog template or another area can name by class
// alone ("HqGridControl", "DP_TREECTRL" ...): registered once per program with an adopting
// procedure, whose first message for a window without an object makes one (deleted with the
// window) and from then on hands every message to the framework. A window created through an
// existing object keeps that object.
#pragma once

#include "platform/wnd.h"

namespace controls {

// Registers `className` for `instance` (null: the program) with the class styles CS_DBLCLKS,
// CS_HREDRAW and CS_VREDRAW, the arrow cursor, no icon, no menu and `background` (null: none),
// and `proc` as its procedure. When the class exists already, answers whether `proc` is its
// procedure.
bool RegisterAdoptingClass(const char* className, WNDPROC proc, HBRUSH background = nullptr,
                           HINSTANCE instance = nullptr);

// The adopting procedure's work for control type T (T has a public m_bAutoDelete and deletes
// itself in PostNcDestroy when it is set).
template <typename T>
LRESULT AdoptWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    T* control = new T;
    control->m_bAutoDelete = true;
    if (!control->SubclassWindow(hwnd)) {
        delete control;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    return AfxWndProc(hwnd, message, wParam, lParam);
}

}  // namespace controls
