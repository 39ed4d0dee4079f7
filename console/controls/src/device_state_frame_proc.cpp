#include "console/controls/device_pop_wnd.h"

#include "platform/gdi.h"
#include "platform/window.h"

namespace {

constexpr COLORREF kPopupOuterFrame = RGB(123, 157, 189);
constexpr COLORREF kPopupInnerFrame = RGB(255, 255, 255);

LRESULT OnPopupSize(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    HWND tree = ::GetWindow(hwnd, GW_CHILD);
    if (tree != nullptr) ::PostMessage(tree, WM_SIZE, wParam, lParam);
    return 0;
}

void FramePopupRect(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

LRESULT OnPopupNcPaint(HWND hwnd) {
    HDC dc = ::GetWindowDC(hwnd);
    if (dc == nullptr) return 0;
    RECT window{0, 0, 0, 0};
    ::GetWindowRect(hwnd, &window);
    RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
    FramePopupRect(dc, frame, kPopupOuterFrame);
    ::InflateRect(&frame, -1, -1);
    FramePopupRect(dc, frame, kPopupInnerFrame);
    ::ReleaseDC(hwnd, dc);
    return 0;
}

}  // namespace

LRESULT DeviceStateFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            return OnPopupSize(hwnd, wParam, lParam);
        case WM_NCPAINT:
            return OnPopupNcPaint(hwnd);
        default:
            return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}
