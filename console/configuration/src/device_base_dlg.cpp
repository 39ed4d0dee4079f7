#include "console/configuration/device_base_dlg.h"

CDeviceBaseDlg::CDeviceBaseDlg() : CDSDialog(kTemplate) {}

CDeviceBaseDlg::~CDeviceBaseDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDeviceBaseDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDeviceBaseDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}
