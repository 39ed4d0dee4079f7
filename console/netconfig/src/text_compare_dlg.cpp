/*
 * Shows two texts in linked panes with their differences coloured. SetCompareTexts has to come
 * before the dialog is run, because OnInitDialog compares the stored copies once.
 */
#include "console/netconfig/text_compare_dlg.h"

#include "console/netconfig/show_diff_colored.h"
#include "linediff.h"

CTextCompareDlg::CTextCompareDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CTextCompareDlg::SetCompareTexts(const std::string& first, const std::string& second) {
    m_strFirst = first;
    m_strSecond = second;
}

BOOL CTextCompareDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_left.SubclassDlgItem(kLeftPane, this);
    m_right.SubclassDlgItem(kRightPane, this);
    // Linked in both directions, so scrolling either pane moves the other.
    m_left.SetPartner(&m_right);
    m_right.SetPartner(&m_left);
    LineLists lists;
    CompareText(m_strFirst.c_str(), static_cast<int32_t>(m_strFirst.size()), m_strSecond.c_str(),
                static_cast<int32_t>(m_strSecond.size()), &lists);
    ShowDiffColored(m_left, m_right, lists, CRichEditCtrlEx::kDefaultColour);
    CenterWindow(GetParent());
    return TRUE;
}

BOOL CTextCompareDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kCloseCommand) {
        // The close command takes the cancel path, so the dialog ends with the cancel result.
        OnCancel();
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}
