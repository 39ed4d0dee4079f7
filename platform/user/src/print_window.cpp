// PrintWindow: a window's own picture, as it and its children paint themselves. Every top-level
// window paints into a surface of its own, which other windows never draw into; so once the
// window has painted anew, its pixels in that surface are the picture, whatever covers it on the
// screen or lies off the screen.
#include "platform/window.h"

BOOL PrintWindow(HWND hwnd, HDC target, UINT flags) {
    if (target == nullptr || !IsWindow(hwnd) || !IsWindowVisible(hwnd)) return FALSE;
    RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const bool clientOnly = (flags & PW_CLIENTONLY) != 0;
    RECT area{};
    if (clientOnly) {
        GetClientRect(hwnd, &area);
    } else {
        GetWindowRect(hwnd, &area);
        OffsetRect(&area, -area.left, -area.top);
    }
    HDC source = clientOnly ? GetDC(hwnd) : GetWindowDC(hwnd);
    if (source == nullptr) return FALSE;
    const BOOL copied = BitBlt(target, 0, 0, area.right, area.bottom, source, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, source);
    return copied;
}
