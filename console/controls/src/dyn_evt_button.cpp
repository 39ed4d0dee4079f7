#include "console/controls/dyn_evt_button.h"

BEGIN_MESSAGE_MAP(CDynEvtButton, CDSButton)
ON_WM_SETFOCUS()
ON_WM_LBUTTONUP()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CDynEvtButton::OnSetFocus(CWnd* oldWnd) {
    const HWND self = m_hWnd;
    CDSButton::OnSetFocus(oldWnd);
    if (!::IsWindow(self) || m_pOwner == nullptr) return;
    controls::SendFocusMessage(*this, m_pOwner, m_nFocusMessage);
}

void CDynEvtButton::OnLButtonUp(UINT flags, CPoint point) {
    const HWND self = m_hWnd;
    CDSButton::OnLButtonUp(flags, point);
    if (!::IsWindow(self) || m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return;
    m_pOwner->PostMessage(kClickMessage, 0, reinterpret_cast<LPARAM>(this));
}

// The owner hears of the click by 2112; the parent's BN_CLICKED stops here.
void CDynEvtButton::OnClicked() {}
