#include "platform/mini_frame_wnd.h"

#include "mfc_internal.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

namespace {

// The window styles a mini frame's MFS_* bits stand for.
DWORD window_style_for(DWORD dwStyle) {
    DWORD style = dwStyle & ~static_cast<DWORD>(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME |
                                                MFS_MOVEFRAME | MFS_BLOCKSYSMENU | FWS_SNAPTOBARS);
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME)) style |= WS_THICKFRAME;
    return style;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;
CMiniFrameWnd::~CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
    // The window's own seven-argument CreateEx, still called through the virtual table: the
    // framework's overload with a trailing default parameter would match these arguments too.
    using MiniCreateEx =
        BOOL (CMiniFrameWnd::*)(DWORD, LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT);
    const MiniCreateEx create_ex = &CMiniFrameWnd::CreateEx;
    return (this->*create_ex)(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                             DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    m_bSysMenu = (dwStyle & WS_SYSMENU) != 0 && !(dwStyle & MFS_BLOCKSYSMENU);
    m_strTitle = lpWindowName;
    // The MFS_* bits are kept in the window style so the frame's handlers can read them; the
    // window system sees the plain styles they stand for.
    DWORD style =
        window_style_for(dwStyle) | (dwStyle & (MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME |
                                                MFS_MOVEFRAME | MFS_BLOCKSYSMENU | FWS_SNAPTOBARS));
    if (!(style & WS_CHILD)) style |= WS_POPUP;
    HWND owner = nullptr;
    if (pParentWnd != nullptr) {
        CWnd* top = pParentWnd->GetTopLevelParent();
        owner = top != nullptr ? top->GetSafeHwnd() : pParentWnd->GetSafeHwnd();
    }
    const bool byDefault = rect.left == rectDefault.left && rect.top == rectDefault.top &&
                           rect.right == rectDefault.right && rect.bottom == rectDefault.bottom;
    const int x = byDefault ? 0 : rect.left;
    const int y = byDefault ? 0 : rect.top;
    const int cx = byDefault ? 0 : rect.right - rect.left;
    const int cy = byDefault ? 0 : rect.bottom - rect.top;
    // A failed creation deletes the frame (PostNcDestroy); nothing of it may be touched then.
    return CWnd::CreateEx(dwExStyle | WS_EX_TOOLWINDOW, lpClassName, lpWindowName, style, x, y, cx,
                          cy, owner, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle) {
    if (lpClientRect == nullptr) return;
    ::AdjustWindowRectEx(lpClientRect, window_style_for(dwStyle) | WS_POPUP, FALSE,
                         dwExStyle | WS_EX_TOOLWINDOW);
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM) {
    const DWORD style = GetStyle();
    if ((wParam & FS_HIDE) && (style & WS_VISIBLE)) {
        m_bHiddenByFrame = TRUE;
        ShowWindow(SW_HIDE);
    }
    if ((wParam & FS_SHOW) && m_bHiddenByFrame) {
        m_bHiddenByFrame = FALSE;
        ShowWindow(SW_SHOWNA);
    }
    if (wParam & (FS_ACTIVATE | FS_DEACTIVATE)) {
        m_bActive = (wParam & FS_ACTIVATE) != 0;
        ::SendMessage(m_hWnd, WM_NCACTIVATE, m_bActive, 0);
    }
    if (wParam & (FS_ENABLE | FS_DISABLE)) EnableWindow((wParam & FS_ENABLE) != 0);
    // Synchronised frames keep their owner's caption active while they have the activation.
    return (style & MFS_SYNCACTIVE) != 0;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive) {
    if (GetStyle() & MFS_SYNCACTIVE) bActive = bActive || m_bActive;
    return CFrameWnd::OnNcActivate(bActive);
}
