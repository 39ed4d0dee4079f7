#include "skin/extended/menu_window_skin.h"

#include <cstdint>
#include <cstring>

#include "platform/menu.h"
#include "platform/menu_object.h"
#include "platform/threads.h"
#include "skin/extended/ds_menu.h"
#include "skin/extended/module_release.h"
#include "skin/render/ds_back_buffer.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

namespace skin::extended {

namespace {

struct HookState {
    HHOOK hook = nullptr;
    MenuWindowSkinRecord* last = nullptr;  // the last subclassed record
    CDSBackBuffer frame;                   // shared by the thread's menu windows
    int live = 0;
};

HookState& State() {
    static HookState state;
    return state;
}

void ResetFrame() {
    HookState& s = State();
    s.frame.Free();
}

void ReleaseMenuWindowSkin() { EnableMenuWindowSkin(0); }

bool IsMenuWindowClass(HWND hwnd) {
    char name[20] = {};
    return ::GetClassName(hwnd, name, sizeof name) == 6 && std::strcmp(name, "#32768") == 0;
}

void Subclass(HWND hwnd) {
    if (MenuWindowSkinRecordOf(hwnd)) return;
    auto* record = new MenuWindowSkinRecord;
    record->hWnd = hwnd;
    record->hMenu = reinterpret_cast<HMENU>(::SendMessage(hwnd, MN_GETHMENU, 0, 0));
    record->pfnPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWindowSkinProc)));
    ::SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    State().last = record;
    ++State().live;
}

// The window goes: its procedure and user data go back to what they were, the record is freed.
LRESULT OnNcDestroy(HWND hwnd, MenuWindowSkinRecord* record, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = record->pfnPrevious;
    ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    ::SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    if (State().last == record) State().last = nullptr;
    --State().live;
    delete record;
    return ::CallWindowProc(previous, hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT OnPrint(HWND hwnd, MenuWindowSkinRecord* record, WPARAM wParam, LPARAM lParam) {
    LRESULT result = ::CallWindowProc(record->pfnPrevious, hwnd, WM_PRINT, wParam, lParam);
    PaintMenuWindowFrame(hwnd, reinterpret_cast<HDC>(wParam));
    return result;
}

}  // namespace

MenuWindowSkinRecord* MenuWindowSkinRecordOf(HWND hwnd) {
    auto* record = reinterpret_cast<MenuWindowSkinRecord*>(::GetWindowLongPtr(hwnd, GWLP_USERDATA));
    return record && record->nMark2 == 0x12345678 ? record : nullptr;
}

int LiveMenuWindowSkinRecords() { return State().live; }

int EnableMenuWindowSkin(int enable) {
    HookState& s = State();
    if (enable) {
        ResetFrame();
        if (!s.hook)
            s.hook =
                ::SetWindowsHookEx(WH_CALLWNDPROC, MenuSkinHookProc, nullptr, GetCurrentThreadId());
        if (!s.hook) return 0;
        AddModuleRelease(ReleaseMenuWindowSkin);
        return 1;
    }
    if (s.hook) ::UnhookWindowsHookEx(s.hook);
    s.hook = nullptr;
    ResetFrame();
    return 1;
}

LRESULT MenuSkinHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && cwp && (cwp->message == MN_SIZEWINDOW || cwp->message == WM_CREATE) &&
        IsMenuWindowClass(cwp->hwnd)) {
        Subclass(cwp->hwnd);
        return 0;
    }
    return ::CallNextHookEx(State().hook, code, wParam, lParam);
}

LRESULT MenuWindowSkinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MenuWindowSkinRecord* record = MenuWindowSkinRecordOf(hwnd);
    if (!record) return 0;
    if (record->hMenu)
        if (auto* menu = dynamic_cast<CDSMenu*>(CMenu::FromHandlePermanent(record->hMenu)))
            menu->m_hMenuWnd = hwnd;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_GETICON:
            return 0;
        case WM_WINDOWPOSCHANGING:
            ::CallWindowProc(record->pfnPrevious, hwnd, message, wParam, lParam);
            return 0;
        case WM_PRINT:
            return OnPrint(hwnd, record, wParam, lParam);
        case WM_NCDESTROY:
            return OnNcDestroy(hwnd, record, wParam, lParam);
        default:
            return ::CallWindowProc(record->pfnPrevious, hwnd, message, wParam, lParam);
    }
}

void PaintMenuWindowFrame(HWND hwnd, HDC dc) {
    if (!dc) return;
    RECT window, client;
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    ::OffsetRect(&window, -window.left, -window.top);
    const int w = window.right, h = window.bottom;
    if (w <= 0 || h <= 0) return;
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, 0, 0, w, h);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    State().frame.Paint(dc, w, h, [](CDSBufferDC& surface, int width, int height) {
        std::uint32_t back = 0;
        skin::GetSkinColor("COLOR_DIALOG_BACK_A", &back);
        surface.FillRectDevice(0, 0, width, height, back);
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage("LISTBOX_BACK", &pixels, &info);
        if (pixels && info) skin::DrawSkinImage(&surface, pixels, info, 0, 0, width, height);
    });
    ::RestoreDC(dc, saved);
}

}  // namespace skin::extended
