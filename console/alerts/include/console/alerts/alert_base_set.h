// CAlertBaseSet: the base page of the alert definition sheet (template 102): the rule's name
// (4013), its remark (4019, several lines: Enter there starts a new line) and its switched-off
// flag, shown by the toggle 4047, which flips it. A page of a sheet: Enter elsewhere and Escape
// are left to the sheet's dialog. The members hold the values; TakeControls reads them back.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace alerts {

class CAlertBaseSet : public CDSDialog {
public:
    static constexpr UINT kTemplate = 102;
    static constexpr int kNameEdit = 4013, kRemarkEdit = 4019, kDisabledToggle = 4047;

    CAlertBaseSet() : CDSDialog(kTemplate, nullptr) {}

    BOOL OnInitDialog() override;
    // The toggle shows the flag (what the sheet does when the page's tab is shown).
    void ShowDisabledFlag();
    // The edits into the members.
    void TakeControls();

    std::string m_strName;
    std::string m_strRemark;
    int m_nDisabled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnDisabledToggle();
    DECLARE_MESSAGE_MAP()

private:
    CDSEdit m_edName;
    CDSEdit m_edRemark;
};

}  // namespace alerts
