/*
 * OnSend raises the flag before closing with OK, so callers can tell sending apart.
 */
#include "zq_error_dlg.h"

#include "noticebox_ids.h"

BEGIN_MESSAGE_MAP(CZqErrorDlg, CDSDialog)
ON_COMMAND(IDC_ERROR_SEND, OnSend)
END_MESSAGE_MAP()

CZqErrorDlg::CZqErrorDlg() : CDSDialog(IDD_ERROR_REPORT) {}

void CZqErrorDlg::OnSend() {
    m_bSendReport = 1;
    CDSDialog::OnOK();
}
