// CSnmpTrapBaseDlg (template 25836): the SNMP-trap rule dialog's first page: name (4013),
// keyword (4257) and its flags (regular expression 4258, ignore case 61228), the ids of the
// syslog rule dialog's base page. Swallows Enter and Escape.
#pragma once

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSnmpTrapBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 25836;
    static constexpr int kName = 4013;
    static constexpr int kKey = 4257;
    static constexpr int kRegex = 4258;
    static constexpr int kIgnoreCase = 61228;

    CSnmpTrapBaseDlg();
    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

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
