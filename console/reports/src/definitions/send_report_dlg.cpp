#include "console/reports/definitions/send_report_dlg.h"

CSendReportDlg::CSendReportDlg(SendReportRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

void CSendReportDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRecipients, m_edRecipients);
    DDX_Text(pDX, kRecipients, m_strRecipients);
}

BOOL CSendReportDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CSendReportDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_request.recipients = m_strRecipients.GetString();
    CDSDialog::OnOK();
}
