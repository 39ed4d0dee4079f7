#include "console/alerts/alert_base_set.h"

namespace alerts {

BEGIN_MESSAGE_MAP(CAlertBaseSet, CDSDialog)
ON_BN_CLICKED(CAlertBaseSet::kDisabledToggle, OnDisabledToggle)
END_MESSAGE_MAP()

void CAlertBaseSet::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_edName);
    DDX_Control(pDX, kRemarkEdit, m_edRemark);
}

BOOL CAlertBaseSet::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(kNameEdit, m_strName.c_str());
    SetDlgItemText(kRemarkEdit, m_strRemark.c_str());
    ShowDisabledFlag();
    return TRUE;
}

void CAlertBaseSet::ShowDisabledFlag() {
    if (m_hWnd == nullptr) return;
    ::SendMessage(::GetDlgItem(m_hWnd, kDisabledToggle), BM_SETCHECK,
                  m_nDisabled != 0 ? BST_CHECKED : 0, 0);
}

void CAlertBaseSet::TakeControls() {
    if (m_hWnd == nullptr) return;
    CString text;
    GetDlgItemText(kNameEdit, text);
    m_strName = text.GetString();
    GetDlgItemText(kRemarkEdit, text);
    m_strRemark = text.GetString();
}

void CAlertBaseSet::OnDisabledToggle() {
    m_nDisabled = m_nDisabled != 0 ? 0 : 1;
    ShowDisabledFlag();
}

}  // namespace alerts
