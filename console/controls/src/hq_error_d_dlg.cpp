#include "console/controls/hq_error_d_dlg.h"

HqErrorDDlg::HqErrorDDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void HqErrorDDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameStatic, m_strName);
    DDX_Text(pDX, kStateStatic, m_strState);
    DDX_Text(pDX, kErrorStatic, m_strError);
}
