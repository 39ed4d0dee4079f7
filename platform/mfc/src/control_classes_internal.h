// What the control-class sources share: creating a control window for an object, and the
// message numbers the control headers do not name.
#pragma once

#include "platform/wnd.h"

namespace tarvex::mfc::controls {

// Makes a child window of the standard control class `className` for `wnd` (WS_CHILD added);
// FALSE when the classes cannot be registered or the window cannot be made.
BOOL CreateControl(CWnd& wnd, LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

// The window handle of an optional object (null for none).
inline HWND HandleOf(const CWnd* wnd) { return wnd != nullptr ? wnd->GetSafeHwnd() : nullptr; }

// An LRESULT that carries an int (index, count, error code) back as int.
inline int AsInt(LRESULT r) { return static_cast<int>(r); }

// Control messages with their documented numbers that the control headers do not name.
inline constexpr UINT kEmSetTabStops = 0x00CB;
inline constexpr UINT kLbDir = 0x018D;
inline constexpr UINT kLbSetTabStops = 0x0192;
inline constexpr UINT kLbSetColumnWidth = 0x0195;
inline constexpr UINT kCbDir = 0x0145;
inline constexpr UINT kCbSetExtendedUi = 0x0155;
inline constexpr UINT kCbGetExtendedUi = 0x0156;
inline constexpr UINT kCbGetDroppedWidth = 0x015F;
inline constexpr UINT kCbSetDroppedWidth = 0x0160;
inline constexpr UINT kTcmSetMinTabWidth = 0x1300 + 49;
inline constexpr UINT kTbmSetBuddy = WM_USER + 32;
inline constexpr UINT kTbmGetBuddy = WM_USER + 33;
inline constexpr UINT kPbmSetMarquee = WM_USER + 10;
inline constexpr UINT kPbmSetState = WM_USER + 16;

}  // namespace tarvex::mfc::controls
