// Hosted controls by class id: the table that maps a control's CLSID to the window class that
// implements it, and the way from a control's window to its automation object.
//
// A library that implements a control registers its window class and then the class id
// (AfxRegisterControlClass); CWnd::CreateControl and AfxCreateControlWindow make the control's
// window from that entry and fail while there is none. The control's window procedure answers
// WM_GETCONTROLDISPATCH by storing its automation object through the lParam pointer (a
// std::shared_ptr<IDispatch>*) and returning 1; AfxGetControlDispatch asks it. The table is
// process-wide and locked; windows are made on the calling thread.
#pragma once

#include <memory>

#include "platform/dispatch.h"
#include "platform/guid.h"
#include "platform/window.h"

using REFCLSID = const GUID&;

// Sent by AfxGetControlDispatch; lParam a std::shared_ptr<IDispatch>* to fill.
constexpr UINT WM_GETCONTROLDISPATCH = 0x0379;

// Parses the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (either case); false for
// anything else.
bool ClsidFromString(const char* text, CLSID* out);

// Maps `clsid` to the registered window class `windowClass` (replacing an earlier entry).
// False for an empty class name.
bool AfxRegisterControlClass(REFCLSID clsid, const char* windowClass);
// Drops the entry of `clsid`; false when there was none.
bool AfxUnregisterControlClass(REFCLSID clsid);
// The window class registered for `clsid`, or an empty text.
std::string AfxControlClassName(REFCLSID clsid);

// Makes the control's window as a plain window (no framework object); null when the class id
// has no entry or the window cannot be made.
HWND AfxCreateControlWindow(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect,
                            HWND parent, UINT id);

// The automation object of a control window; null for any other window.
std::shared_ptr<IDispatch> AfxGetControlDispatch(HWND control);
