#include "console/core/login_dialog_owner.h"

#include <cstdio>

#include "platform/dialog_manager.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CLoginDialogOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

BOOL CLoginDialogOwner::CreateOwner() {
    return CreateEx(0, nullptr, "TarvexEx login", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
}

LRESULT CLoginDialogOwner::OnEnterIdle(WPARAM reason, LPARAM dialog) {
    HWND window = reinterpret_cast<HWND>(dialog);
    if (reason != MSGF_DIALOGBOX || window == nullptr) return 0;
    if (!m_bShown) {
        m_bShown = true;
        if (!m_strScreenshot.empty() && !CaptureWindowPng(window, m_strScreenshot)) {
            m_bScreenshotFailed = true;
            std::fprintf(stderr, "TarvexEx: cannot write the screenshot %s\n",
                         m_strScreenshot.c_str());
        }
        if (m_bScripted) {
            TypeKeyScript(m_keys);
            m_bTyped = true;
        }
    } else if (m_bTyped) {
        m_bScriptLeftOpen = true;
        ::EndDialog(window, IDABORT);
    }
    return 0;
}

bool CaptureWindowPng(HWND window, const std::string& path) {
    const SIZE screen = tarvex::user::ScreenSize();
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    const RECT bounds{0, 0, screen.cx, screen.cy};
    if (!IntersectRect(&rect, &rect, &bounds)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HBITMAP desktop = CreateCompatibleBitmap(nullptr, screen.cx, screen.cy);
    HBITMAP picture = CreateCompatibleBitmap(nullptr, width, height);
    bool saved = false;
    if (desktop != nullptr && picture != nullptr) {
        tarvex::display::ComposeLayers(desktop, RGB(0, 96, 128));
        HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
        HGDIOBJ oldFrom = SelectObject(from, desktop), oldTo = SelectObject(to, picture);
        BitBlt(to, 0, 0, width, height, from, rect.left, rect.top, SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        DeleteDC(from);
        DeleteDC(to);
        saved = tarvex::gfx::SaveBitmapPng(picture, path);
    }
    if (desktop != nullptr) DeleteObject(desktop);
    if (picture != nullptr) DeleteObject(picture);
    return saved;
}
