// What the control-class sources share: creating a control window for an object.
#pragma once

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

}  // namespace tarvex::mfc::controls
