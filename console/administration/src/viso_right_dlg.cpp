#include "console/administration/viso_right_dlg.h"

void CVisoRightDlg::LoadPage() {
    CObjectRightDlg::LoadPage();
    PlaceChild(kUploadBox, kUploadRect);
    ::CheckDlgButton(m_hWnd, static_cast<int>(kUploadBox), m_bUpload ? BST_CHECKED : BST_UNCHECKED);
}

bool CVisoRightDlg::OnApplyCommand(UINT id) {
    if (id == kUploadBox) {
        EnableApply(true);
        return true;
    }
    if (id != kApplyId) return false;
    EnableApply(false);
    m_bUpload = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(kUploadBox)) == BST_CHECKED;
    return true;
}
