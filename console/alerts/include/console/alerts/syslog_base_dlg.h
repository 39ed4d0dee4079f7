// CSyslogBaseDlg (template 4231): the syslog rule dialog's first page: the rule's name (4013),
// facility and level (combos 4255, 4256, filled with the 25 facility and 9 level names), keyword
// (4257) and its two flags (regular expression 4258, ignore case 61228). The page swallows Enter
// and Escape, so that only the dialog's buttons end the dialog. The rule dialog owns it.
#pragma once

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSyslogBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4231;
    static constexpr int kName = 4013;
    static constexpr int kFacility = 4255;
    static constexpr int kLevel = 4256;
    static constexpr int kKey = 4257;
    static constexpr int kRegex = 4258;
    static constexpr int kIgnoreCase = 61228;

    CSyslogBaseDlg();
    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    BOOL OnInitDialog() override;

    CDSComboBox m_cbFacility;
    CDSComboBox m_cbLevel;
    CDSEdit m_edKey;
    CDSEdit m_edName;
    CDSButton m_btnRegex;
    CDSButton m_btnIgnoreCase;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
};
