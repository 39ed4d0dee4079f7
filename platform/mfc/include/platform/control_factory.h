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

#include <functional>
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

// ---- Events and objects by ProgID ----

// Sent by AfxConnectControlSink; lParam a const std::shared_ptr<IDispatch>* (an empty one
// disconnects). A control that raises events answers 1 and keeps the sink.
constexpr UINT WM_SETCONTROLSINK = 0x037A;

// Gives a control the host's event sink: the control calls it synchronously on its own thread,
// Invoke(event id, DISPATCH_METHOD, arguments, &result), and reads an answer the event asks for
// (an allow flag) from the result. False for a window that takes no sink.
bool AfxConnectControlSink(HWND control, std::shared_ptr<IDispatch> sink);

// Object factories by ProgID ("Library.Class"), process-wide and locked. Registering a ProgID
// again replaces its factory; an empty factory drops it.
using ProgIdFactory = std::function<std::shared_ptr<IDispatch>()>;
bool AfxRegisterProgId(const char* progId, ProgIdFactory factory);
// A new object of the ProgID's factory; null for an unknown ProgID.
std::shared_ptr<IDispatch> AfxCreateObject(const char* progId);
