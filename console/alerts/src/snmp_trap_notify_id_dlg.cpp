#include "console/alerts/snmp_trap_notify_id_dlg.h"

CSnmpTrapNotifyIdDlg::CSnmpTrapNotifyIdDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CSnmpTrapNotifyIdDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdEdit, m_edId);
}

BOOL CSnmpTrapNotifyIdDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(kIdEdit, "");
    CenterWindow(GetParent());
    return TRUE;
}

void CSnmpTrapNotifyIdDlg::OnOK() {
    if (m_pText != nullptr) {
        CString text;
        GetDlgItemText(kIdEdit, text);
        *m_pText = text.GetString();
    }
    EndDialog(IDOK);
}
