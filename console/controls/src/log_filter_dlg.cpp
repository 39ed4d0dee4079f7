#include "console/controls/log_filter_dlg.h"

#include "platform/window.h"

CLogFilterDlg::CLogFilterDlg(UINT templateId, CWnd* parent) : CDSDialog(templateId, parent) {}

BOOL CLogFilterDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    for (const EditField& edit : Edits()) SetDlgItemText(edit.id, edit.text->GetString());
    for (const CheckField& check : Checks())
        ::SendMessage(::GetDlgItem(m_hWnd, check.id), BM_SETCHECK, *check.flag != 0 ? 1 : 0, 0);
    if (m_bSourceEditable == 0) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kSourceEdit), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, kSourcePatternCheck), FALSE);
    }
    return TRUE;
}

void CLogFilterDlg::OnOK() {
    for (const EditField& edit : Edits()) GetDlgItemText(edit.id, *edit.text);
    for (const CheckField& check : Checks())
        *check.flag = ::SendMessage(::GetDlgItem(m_hWnd, check.id), BM_GETCHECK, 0, 0) == 1 ? 1 : 0;
    CDSDialog::OnOK();
}
