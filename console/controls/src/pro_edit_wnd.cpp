/*
 * Holds the texts given for an edit window and reads its edit control, giving empty text while
 * none exists.
 */
#include "console/controls/pro_edit_wnd.h"

void CProEditWnd::SetTexts(const CString& name, const CString& label, const CString& value) {
    m_strName = name;
    m_strLabel = label;
    m_strValue = value;
    m_bHidden = 0;
    m_bReadOnly = 0;
}

CString CProEditWnd::GetEditText() const {
    CString text;
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) m_pEdit->GetWindowText(text);
    return text;
}
