#include "console/alerts/confirm_alert_dialog.h"

namespace alerts {

CConfirmAlertDialog::CConfirmAlertDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CConfirmAlertDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRemarkEdit, m_edRemark);
}

BOOL CConfirmAlertDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(kRemarkEdit, m_strRemark.c_str());
    GotoDlgCtrl(&m_edRemark);
    return FALSE;
}

void CConfirmAlertDialog::OnOK() {
    CString text;
    GetDlgItemText(kRemarkEdit, text);
    m_strRemark = text.GetString();
    CDSDialog::OnOK();
}

}  // namespace alerts
