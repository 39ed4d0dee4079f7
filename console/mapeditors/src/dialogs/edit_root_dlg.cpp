#include "console/mapeditors/edit_root_dlg.h"

void CEditRootDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_strName);
}

BOOL CEditRootDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_bReadOnly != 0)
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}
