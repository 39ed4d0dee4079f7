#include "console/controls/dyn_tree_ctrl.h"

#include "console/controls/dyn_combo_box.h"

BEGIN_MESSAGE_MAP(CDynTreeCtrl, CDSTreeCtrl)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CDynTreeCtrl::OnKillFocus(CWnd* newWnd) {
    const HWND self = m_hWnd;
    CDSTreeCtrl::OnKillFocus(newWnd);
    if (!::IsWindow(self) || m_pCombo == nullptr || m_pCombo->m_hWnd == nullptr) return;
    CDynComboBox* combo = m_pCombo;
    const HWND comboWindow = combo->m_hWnd;
    combo->UpdateFromChecks();
    if (!::IsWindow(comboWindow)) return;
    ::SendMessage(comboWindow, kClosedMessage, 0, 0);
    if (::IsWindow(comboWindow) && combo->m_pOwner != nullptr &&
        combo->m_pOwner->GetSafeHwnd() != nullptr)
        combo->m_pOwner->SendMessage(kClosedMessage, 0, 0);
}
