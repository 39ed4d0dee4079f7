#include "console/configuration/group_base_dlg.h"

BEGIN_MESSAGE_MAP(CGroupBaseDlg, CDSDialog)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CGroupBaseDlg::CGroupBaseDlg() : CDSDialog(kTemplate) {}

void CGroupBaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kDescription, m_strDescription);
    DDX_Check(pDX, kDisabled, m_bDisabled);
}

BOOL CGroupBaseDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

void CGroupBaseDlg::OnShowWindow(BOOL show, UINT status) {
    CDSDialog::OnShowWindow(show, status);
    if (!show) return;
    if (CWnd* name = GetDlgItem(kName)) name->SetFocus();
}
