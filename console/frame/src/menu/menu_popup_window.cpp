#include "console/frame/menu_popup_window.h"

#include "console/core/notice_box.h"
#include "console/frame/menu_wnd.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

namespace {

constexpr COLORREF kPopupFrameColour = RGB(123, 158, 189);
constexpr COLORREF kPopupShadowColour = RGB(152, 152, 152);
// A private message of the menu that its pop-up hands on like the input it forwards.
constexpr UINT kPopupForwardedMessage = 0x805;

// Posts the message to every child.
void PostToChildren(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        ::PostMessage(child, message, wParam, lParam);
}

// Posts the message to every child, then lets the default procedure have it.
LRESULT ForwardToChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    PostToChildren(hwnd, message, wParam, lParam);
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// The rounded frame with its shadow on the right and at the bottom, in place of the border.
LRESULT OnPopupNcPaint(HWND hwnd) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    ::SetWindowRgn(hwnd, ::CreateRoundRectRgn(0, 0, w + 3, h + 3, 5, 5), FALSE);
    HDC dc = ::GetWindowDC(hwnd);
    if (dc == nullptr) return 0;
    HPEN framePen = ::CreatePen(PS_SOLID, 1, kPopupFrameColour);
    HGDIOBJ oldPen = ::SelectObject(dc, framePen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, 0, 0, w - 1, h - 1, 5, 5);
    HPEN shadowPen = ::CreatePen(PS_SOLID, 1, kPopupShadowColour);
    ::SelectObject(dc, shadowPen);
    const int oldRop = ::SetROP2(dc, R2_MASKPEN);
    ::MoveToEx(dc, w - 1, 9, nullptr);
    ::LineTo(dc, w - 1, h - 2);
    ::MoveToEx(dc, w - 3, h - 1, nullptr);
    ::LineTo(dc, 8, h - 1);
    ::SetROP2(dc, oldRop);
    ::SetPixel(dc, w - 3, h - 3, kPopupFrameColour);
    ::SetPixel(dc, w - 2, h - 2, kPopupShadowColour);
    ::SetPixel(dc, w - 3, h - 2, kPopupShadowColour);
    ::SetPixel(dc, w - 2, h - 3, kPopupShadowColour);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(shadowPen);
    ::DeleteObject(framePen);
    ::ReleaseDC(hwnd, dc);
    return 0;
}

// The paint (which has the frame drawn first) sets the bottom-right client pixel to the frame's
// colour; the menu window is told to paint as well.
LRESULT OnPopupPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (dc != nullptr) ::SetPixel(dc, client.right - 1, client.bottom - 1, kPopupFrameColour);
    ::EndPaint(hwnd, &ps);
    PostToChildren(hwnd, WM_PAINT, wParam, lParam);
    return 0;
}

LRESULT OnPopupKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    HWND child = ::GetWindow(hwnd, GW_CHILD);
    if (child != nullptr && dynamic_cast<CMenuWnd*>(CWnd::FromHandlePermanent(child)) != nullptr)
        ::PostMessage(child, WM_KILLFOCUS, wParam, lParam);
    return ForwardToChildProc(hwnd, WM_KILLFOCUS, wParam, lParam);
}

}  // namespace

LRESULT MenuPopupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCPAINT:
            if (::GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER) return OnPopupNcPaint(hwnd);
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        case WM_PAINT:
            return OnPopupPaint(hwnd, wParam, lParam);
        case WM_KILLFOCUS:
            return OnPopupKillFocus(hwnd, wParam, lParam);
        case WM_KEYDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case kPopupForwardedMessage:
            return ForwardToChildProc(hwnd, message, wParam, lParam);
        default:
            return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

int RegisterMenuClass(const char* className) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASS existing{};
    if (::GetClassInfo(instance, className, &existing)) return 1;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &MenuPopupWndProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = className;
    if (::RegisterClass(&wc) != 0) return 1;
    ShowNoticeBox("Error Registering Class\n", "", 0);
    return 0;
}
