#include "skin/controls/ds_pop_up_wnd.h"

#include "platform/dc.h"
#include "skin/controls/ds_window_classes.h"

IMPLEMENT_DYNAMIC(CDSPopUpWnd, CWnd)

BEGIN_MESSAGE_MAP(CDSPopUpWnd, CWnd)
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_ACTIVATE, OnActivate)
ON_WM_ACTIVATEAPP()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CDSPopUpWnd::~CDSPopUpWnd() = default;

BOOL CDSPopUpWnd::CreatePopUp(DWORD style, const RECT& rect, CWnd* owner, HWND notify, UINT id) {
    m_hNotifyWnd = notify;
    return Create(style, rect, owner, id);
}

BOOL CDSPopUpWnd::Create(DWORD style, const RECT& rect, CWnd* owner, UINT id) {
    if (!skin::EnsureDSWindowClass(skin::kClassDSPopUpWnd)) return FALSE;
    const DWORD popupStyle = (style & ~(WS_CHILD | WS_POPUP)) | WS_POPUP;
    if (!CreateEx(WS_EX_TOPMOST, skin::kClassDSPopUpWnd, "", popupStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, owner ? owner->m_hWnd : nullptr,
                  nullptr))
        return FALSE;
    // For a pop-up the menu argument names a menu, not an id: the id goes into the id slot.
    ::SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    m_pOwner = owner;
    return TRUE;
}

BOOL CDSPopUpWnd::PreCreateWindow(CREATESTRUCT& cs) {
    cs.hInstance = skin::DSWindowClassInstance();
    return CWnd::PreCreateWindow(cs);
}

BOOL CDSPopUpWnd::CanPopUp() { return TRUE; }
BOOL CDSPopUpWnd::CanClosePopUp() { return TRUE; }
void CDSPopUpWnd::OnPopUp() {}
void CDSPopUpWnd::OnClosePopUp() {}

BOOL CDSPopUpWnd::PopUp() {
    if (m_bPoppedUp || !CanPopUp()) return FALSE;
    HWND self = m_hWnd;
    NotifyOwner(DSPN_OPENING);
    // The owner may have destroyed the pop-up while handling the notification.
    if (!Alive(self)) return FALSE;
    KeepInWorkArea(this);
    ShowWindow(SW_SHOWNOACTIVATE);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow();
    m_bPoppedUp = TRUE;
    m_bCloseOK = FALSE;
    OnPopUp();
    return TRUE;
}

BOOL CDSPopUpWnd::ClosePopUp(BOOL ok) {
    if (!m_bPoppedUp || !CanClosePopUp()) return FALSE;
    OnClosePopUp();
    m_bPoppedUp = FALSE;
    m_bCloseOK = ok;
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        UpdateWindow();
    }
    HWND self = m_hWnd;
    NotifyOwner(DSPN_CLOSED);
    if (self != nullptr && !Alive(self)) return TRUE;
    NotifyOwner(ok ? DSPN_CLOSEDOK : DSPN_CLOSEDCANCEL);
    return TRUE;
}

void CDSPopUpWnd::KeepInWorkArea(CWnd* window) {
    if (window == nullptr || window->m_hWnd == nullptr) return;
    RECT r, work;
    window->GetWindowRect(&r);
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0)) return;
    int dx = 0, dy = 0;
    if (r.right > work.right) dx = r.right - work.right + 1;
    if (r.bottom > work.bottom) dy = r.bottom - work.bottom + 1;
    if (dx == 0 && dy == 0) return;
    window->SetWindowPos(nullptr, r.left - dx, r.top - dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->Invalidate(TRUE);
}

bool CDSPopUpWnd::Alive(HWND self) const {
    return self != nullptr && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

void CDSPopUpWnd::NotifyOwner(WORD code) {
    if (m_pOwner == nullptr || m_pOwner->m_hWnd == nullptr || m_hWnd == nullptr) return;
    ::SendMessage(m_pOwner->m_hWnd, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(::GetWindowLongPtr(m_hWnd, GWLP_ID)), code),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CDSPopUpWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_pOwner != nullptr && m_pOwner->m_hWnd != nullptr)
        ::SendMessage(m_pOwner->m_hWnd, WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CDSPopUpWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message >= kFirstForwarded && message <= kLastForwarded && m_pOwner != nullptr &&
        m_pOwner->m_hWnd != nullptr) {
        HWND self = m_hWnd;
        ::SendMessage(m_pOwner->m_hWnd, message, wParam, lParam);
        // The owner may have destroyed the pop-up while handling the message.
        if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) {
            if (pResult) *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

int CDSPopUpWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

LRESULT CDSPopUpWnd::OnActivate(WPARAM, LPARAM) { return 0; }

void CDSPopUpWnd::OnActivateApp(BOOL active, DWORD threadId) {
    CWnd::OnActivateApp(active, threadId);
    if (!active) ClosePopUp(FALSE);
}

BOOL CDSPopUpWnd::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CDSPopUpWnd::OnFloatStatus(WPARAM wParam, LPARAM) {
    const DWORD flags = static_cast<DWORD>(wParam);
    if (flags & (FS_SHOW | FS_HIDE))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     ((flags & FS_HIDE) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW) | SWP_NOZORDER |
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (flags & (FS_ENABLE | FS_DISABLE)) EnableWindow((flags & FS_ENABLE) != 0);
    if (flags & (FS_ACTIVATE | FS_DEACTIVATE))
        SendMessage(WM_NCACTIVATE, (flags & FS_ACTIVATE) != 0, 0);
    return (flags & FS_SYNCACTIVE) ? 1 : 0;
}
