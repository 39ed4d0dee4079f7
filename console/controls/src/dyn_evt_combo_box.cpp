#include "console/controls/dyn_evt_combo_box.h"

BEGIN_MESSAGE_MAP(CDynEvtComboBox, CDSComboBox)
ON_WM_SETFOCUS()
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

void CDynEvtComboBox::OnSetFocus(CWnd* oldWnd) {
    const HWND self = m_hWnd;
    CDSComboBox::OnSetFocus(oldWnd);  // CBN_SETFOCUS to the parent
    if (!::IsWindow(self)) return;
    controls::SendFocusMessage(*this, m_pOwner, m_nFocusMessage);
}

BOOL CDynEvtComboBox::OnSelChange() {
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return FALSE;
    const UINT message = m_bAlternateSelect ? kAlternateSelectionMessage : m_nSelectMessage;
    if (message != controls::kDynSilentMessage)
        m_pOwner->SendMessage(message, 0, reinterpret_cast<LPARAM>(this));
    return FALSE;  // the parent sees the change as well
}
