#include "console/alerts/snmp_trap_base_dlg.h"

CSnmpTrapBaseDlg::CSnmpTrapBaseDlg() : CDSDialog(kTemplate) {}

void CSnmpTrapBaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKey, m_edKey);
    DDX_Control(pDX, kRegex, m_btnRegex);
    DDX_Control(pDX, kName, m_edName);
    DDX_Control(pDX, kIgnoreCase, m_btnIgnoreCase);
}

BOOL CSnmpTrapBaseDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}
