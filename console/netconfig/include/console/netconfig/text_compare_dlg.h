// CTextCompareDlg: compares two texts handed to it (two configuration versions) in two gutter
// panes, skinned dialog template 21038, panes 21071 (first text) and 21072 (second). At its start
// the panes become partners, CompareText aligns the texts and ShowDiffColored shows them, common
// lines in the panes' default colour; the dialog is centred over its parent. Command 8 closes it
// as Cancel does. Made, shown modally and destroyed by its caller for one comparison.
#pragma once

#include <string>

#include "console/netconfig/rich_edit_ctrl_ex.h"
#include "skin/controls/ds_dialog.h"

class CTextCompareDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21038;
    static constexpr int kLeftPane = 21071;
    static constexpr int kRightPane = 21072;
    static constexpr UINT kCloseCommand = 8;

    explicit CTextCompareDlg(CWnd* parent = nullptr);

    // Before the dialog is shown.
    void SetCompareTexts(const std::string& first, const std::string& second);
    BOOL OnInitDialog() override;

    CRichEditCtrlEx m_left;
    CRichEditCtrlEx m_right;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string m_strFirst;
    std::string m_strSecond;
};
