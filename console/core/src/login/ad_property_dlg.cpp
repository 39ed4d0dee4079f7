#include "console/core/ad_property_dlg.h"

CAdPropertyDlg::CAdPropertyDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CAdPropertyDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 61221, m_nWebPort);
    DDX_Radio(pDX, 4010, m_nSingleServer);
    DDX_Text(pDX, 61222, m_nDataPort);
    DDX_Text(pDX, 61223, m_nHqUPort);
}
