/*
 * Asks for a name and closes with OK only once the edit holds text, which stays in m_strName for
 * the caller.
 */
#include "console/netconfig/request_file_name_dlg.h"

#include "console/core/notice_box.h"

CRequestFileNameDlg::CRequestFileNameDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CRequestFileNameDlg::OnOK() {
    CString text;
    GetDlgItemText(kNameEdit, text);
    m_strName = text.GetString();
    if (m_strName.empty()) {
        if (m_notice)
            m_notice(kEmptyNameText);
        else
            ShowNoticeBox(kEmptyNameText);
        // Skipping the base OnOK keeps the dialog open.
        return;
    }
    CDSDialog::OnOK();
}
