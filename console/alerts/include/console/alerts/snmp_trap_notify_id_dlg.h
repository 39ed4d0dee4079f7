// CSnmpTrapNotifyIdDlg (template 21095): asks for one trap id in its edit (21100), emptied when
// it opens. OK copies the edit's text into the receiving text the opener gave (when it gave one)
// and ends with IDOK; Cancel leaves that text alone.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSnmpTrapNotifyIdDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21095;
    static constexpr int kIdEdit = 21100;

    explicit CSnmpTrapNotifyIdDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    std::string* m_pText = nullptr;  // receives the id on OK
    CDSEdit m_edId;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
