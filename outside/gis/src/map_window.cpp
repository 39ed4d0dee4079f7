// The canvas window: a short procedure handing each message to a handler named after it. Its
// state (the MapControl) is made on WM_NCCREATE and freed on WM_NCDESTROY. Events go to the
// canvas's sink synchronously; a handler that raises one keeps the sink alive for the call and
// touches the window no more after it.
#include <cstring>

#include "gis/map_window.h"
#include "platform/gdi.h"
#include "platform/messages.h"

namespace gis {

namespace {

MapControl* MapStateFor(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* control = new MapControl();
        control->SetWindow(hwnd);
        if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
            cs != nullptr && cs->cx > 0 && cs->cy > 0)
            control->SetClientSize(cs->cx, cs->cy);
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<MapControl*>(GetWindowLongPtr(hwnd, 0));
    if (control == nullptr) return nullptr;
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, 0, 0);
        delete control;
        return nullptr;
    }
    return control;
}

POINT MapClientPoint(LPARAM lp) {
    return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
}

int ButtonsOf(WPARAM keys) {
    return ((keys & MK_LBUTTON) != 0 ? 1 : 0) | ((keys & MK_RBUTTON) != 0 ? 2 : 0) |
           ((keys & MK_MBUTTON) != 0 ? 4 : 0);
}

int ShiftOf(WPARAM keys) {
    return ((keys & MK_SHIFT) != 0 ? 1 : 0) | ((keys & MK_CONTROL) != 0 ? 2 : 0) |
           (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

enum class MouseEvent { Down, Move, Up, DoubleClick };

void RaiseMouse(MapControl& control, MouseEvent kind, int button, WPARAM keys, POINT at) {
    std::shared_ptr<MapEvents> sink = control.EventSink();
    if (sink == nullptr) return;
    double mx = 0, my = 0;
    control.ClientToMap(at.x, at.y, &mx, &my);
    const int shift = ShiftOf(keys);
    switch (kind) {
        case MouseEvent::Down:
            sink->OnMouseDown(button, shift, at.x, at.y, mx, my);
            break;
        case MouseEvent::Move:
            sink->OnMouseMove(button, shift, at.x, at.y, mx, my);
            break;
        case MouseEvent::Up:
            sink->OnMouseUp(button, shift, at.x, at.y, mx, my);
            break;
        case MouseEvent::DoubleClick:
            sink->OnDoubleClick(button, shift, at.x, at.y, mx, my);
            break;
    }
}

LRESULT OnPaint(HWND hwnd, MapControl& control) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    const int w = control.ClientWidth(), h = control.ClientHeight();
    if (HBITMAP picture = control.Picture(); picture != nullptr) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        // Before the first redraw the canvas shows its sea.
        HBRUSH brush = CreateSolidBrush(RGB(0xD6, 0xE6, 0xF5));
        RECT all{0, 0, w, h};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSize(HWND hwnd, MapControl& control, LPARAM lp) {
    const int w = LOWORD(lp), h = HIWORD(lp);
    if (w <= 0 || h <= 0) return 0;
    if (w == control.ClientWidth() && h == control.ClientHeight() && control.Picture() != nullptr)
        return 0;
    control.SetClientSize(w, h);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (std::shared_ptr<MapEvents> sink = control.EventSink()) sink->OnRedrawRequest(true);
    return 0;
}

LRESULT OnButtonDown(HWND hwnd, MapControl& control, int button, WPARAM wp, LPARAM lp) {
    SetFocus(hwnd);
    SetCapture(hwnd);
    RaiseMouse(control, MouseEvent::Down, button, wp, MapClientPoint(lp));
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, MapControl& control, int button, WPARAM wp, LPARAM lp) {
    if (GetCapture() == hwnd && ButtonsOf(wp) == 0) ReleaseCapture();
    RaiseMouse(control, MouseEvent::Up, button, wp, MapClientPoint(lp));
    return 0;
}

LRESULT OnMouseMove(MapControl& control, WPARAM wp, LPARAM lp) {
    RaiseMouse(control, MouseEvent::Move, ButtonsOf(wp), wp, MapClientPoint(lp));
    return 0;
}

LRESULT OnDoubleClick(MapControl& control, int button, WPARAM wp, LPARAM lp) {
    RaiseMouse(control, MouseEvent::DoubleClick, button, wp, MapClientPoint(lp));
    return 0;
}

LRESULT OnMouseWheel(HWND hwnd, MapControl& control, WPARAM wp, LPARAM lp) {
    std::shared_ptr<MapEvents> sink = control.EventSink();
    if (sink == nullptr) return 0;
    POINT at = MapClientPoint(lp);  // the wheel gives a screen point
    ScreenToClient(hwnd, &at);
    double mx = 0, my = 0;
    control.ClientToMap(at.x, at.y, &mx, &my);
    const WPARAM keys = LOWORD(wp);
    sink->OnMouseWheel(ButtonsOf(keys), ShiftOf(keys), GET_WHEEL_DELTA_WPARAM(wp), at.x, at.y, mx,
                       my);
    return 0;
}

LRESULT MapWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    MapControl* control = MapStateFor(hwnd, msg, lp);
    if (control == nullptr) return DefWindowProc(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_PAINT:
            return OnPaint(hwnd, *control);
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            return OnSize(hwnd, *control, lp);
        case WM_LBUTTONDOWN:
            return OnButtonDown(hwnd, *control, 1, wp, lp);
        case WM_RBUTTONDOWN:
            return OnButtonDown(hwnd, *control, 2, wp, lp);
        case WM_MBUTTONDOWN:
            return OnButtonDown(hwnd, *control, 4, wp, lp);
        case WM_LBUTTONUP:
            return OnButtonUp(hwnd, *control, 1, wp, lp);
        case WM_RBUTTONUP:
            return OnButtonUp(hwnd, *control, 2, wp, lp);
        case WM_MBUTTONUP:
            return OnButtonUp(hwnd, *control, 4, wp, lp);
        case WM_MOUSEMOVE:
            return OnMouseMove(*control, wp, lp);
        case WM_LBUTTONDBLCLK:
            return OnDoubleClick(*control, 1, wp, lp);
        case WM_RBUTTONDBLCLK:
            return OnDoubleClick(*control, 2, wp, lp);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(hwnd, *control, wp, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

bool RegisterMapControlClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = MapWindowProc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kMapControlClassName;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

HWND CreateMapControl(HWND parent, const RECT& rect, int id) {
    if (!RegisterMapControlClass()) return nullptr;
    return CreateWindowEx(0, kMapControlClassName, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

MapControl* MapControlOf(HWND window) {
    char name[32] = {};
    if (window == nullptr || !IsWindow(window) || GetClassName(window, name, sizeof name) == 0 ||
        std::strcmp(name, kMapControlClassName) != 0)
        return nullptr;
    return reinterpret_cast<MapControl*>(GetWindowLongPtr(window, 0));
}

}  // namespace gis
