// The skin of the system's menu windows: a thread hook catches every "#32768" window of the
// thread when it is made (WM_CREATE) or sized for showing (MN_SIZEWINDOW), subclasses it once
// and paints the skin's "LISTBOX_BACK" over its border each time the window prints itself. The
// items stay the menu's own (CDSMenu draws them from the skin when they are owner-drawn).
//
// The subclass record lives in the window's GWLP_USERDATA; when the window goes
// (WM_NCDESTROY) its procedure is put back and the record freed. One frame buffer, grown to the
// largest window, serves every menu window of the thread. The hook and the buffer are the
// calling thread's; EnableMenuWindowSkin(0) or the module's release removes the hook.
#pragma once

#include "platform/window.h"

namespace skin::extended {

struct MenuWindowSkinRecord {
    int nMark1 = 0x1234567;
    int nMark2 = 0x12345678;  // a window carrying this is subclassed already
    WNDPROC pfnPrevious = nullptr;
    HMENU hMenu = nullptr;  // the window's menu (MN_GETHMENU when subclassed)
    HWND hWnd = nullptr;
    int nReserved = 0;
    POINT pt{0, 0};
};

// 1: resets the frame buffer and installs the hook for the calling thread (once). 0: removes
// it and frees the buffer. 1 on success.
int EnableMenuWindowSkin(int enable);

LRESULT MenuSkinHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT MenuWindowSkinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Draws the skin over the border of `hwnd` into `dc` (origin at the window's corner); the client
// area is left as it is.
void PaintMenuWindowFrame(HWND hwnd, HDC dc);

// The record of a subclassed menu window, or null (for tests and CDSMenu).
MenuWindowSkinRecord* MenuWindowSkinRecordOf(HWND hwnd);
// How many menu windows are subclassed now (their records alive).
int LiveMenuWindowSkinRecords();

}  // namespace skin::extended
