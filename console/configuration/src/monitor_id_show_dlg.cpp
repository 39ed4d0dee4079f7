#include "console/configuration/monitor_id_show_dlg.h"

CMonitorIdShowDlg::CMonitorIdShowDlg(ShowMonitorIdRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

void CMonitorIdShowDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTextEdit, m_edText);
}

BOOL CMonitorIdShowDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_edText.SetWindowText(m_request.text.c_str());
    UpdateData(FALSE);
    return TRUE;
}
