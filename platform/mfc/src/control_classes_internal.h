// What the control-class sources share: creating a control window for an object, and the
// helpers of the list-like controls.
#pragma once

#include <algorithm>

#include "platform/owner_draw_records.h"
#include "platform/wnd.h"

namespace tarvex::mfc::controls {

// Makes a child window of the standard control class `className` for `wnd` (WS_CHILD added);
// FALSE when the classes cannot be registered or the window cannot be made.
BOOL CreateControl(CWnd& wnd, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id);

// The window handle of an optional object (null for none).
inline HWND HandleOf(const CWnd* wnd) { return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr; }

// An LRESULT that carries an int (index, count, error code) back as int.
inline int AsInt(LRESULT r) { return static_cast<int>(r); }

// Two 16-bit values in one LPARAM (low word first).
inline LPARAM PackPair(int low, int high) {
    return MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
}

// An item's text as the message carries it. For owner-drawn lists without LBS_HASSTRINGS the
// "text" is the item's data and goes unchanged, null included (string lists take null as empty).
inline LPARAM TextArg(LPCSTR text) { return reinterpret_cast<LPARAM>(text); }

// Reads item `index` through a length message and a copy message into `out`; empty when the
// control reports an error for the index.
inline void ReadItemText(const CWnd& wnd, UINT lengthMessage, UINT textMessage, int index,
                         CString& out) {
    out.Empty();
    int length = AsInt(wnd.SendMessage(lengthMessage, static_cast<WPARAM>(index)));
    if (length <= 0) return;
    char* buffer = out.GetBuffer(length);
    int copied = AsInt(
        wnd.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    out.ReleaseBuffer(std::clamp(copied, 0, length));
}

// The owner-draw messages a list or combo box object answers itself: its virtuals for
// WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM. FALSE for anything else.
template <typename ListClass>
bool OwnerDrawNotify(ListClass& list, UINT message, LPARAM lParam, LRESULT& result) {
    if (lParam == 0) return false;
    switch (message) {
        case WM_DRAWITEM:
            list.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            result = TRUE;
            return true;
        case WM_MEASUREITEM:
            list.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            result = TRUE;
            return true;
        case WM_COMPAREITEM:
            result = list.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            return true;
        case WM_DELETEITEM:
            list.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
            result = TRUE;
            return true;
        default:
            return false;
    }
}

}  // namespace tarvex::mfc::controls
