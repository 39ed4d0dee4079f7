#include "console/controls/rename_dlg.h"

#include "platform/window.h"

CRenameDlg::CRenameDlg(UINT templateId, CWnd* parent) : CDSDialog(templateId, parent) {}

void CRenameDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextEdit, m_strText);
}

BOOL CRenameDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    HWND edit = ::GetDlgItem(m_hWnd, kTextEdit);
    if (edit == nullptr) return TRUE;
    // The focus is set here, so that the dialog manager does not select the whole text.
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0xFFFF, 0xFFFF);
    ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
    return FALSE;
}
