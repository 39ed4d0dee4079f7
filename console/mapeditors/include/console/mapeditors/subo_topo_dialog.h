// CSuboTopoDialog: the name of a new child map (template 4121): edit 1179 holds the name, the OK
// button reads "Add" (text 34430). After OK m_strName holds what was entered.
#pragma once

#include "skin/controls/ds_dialog.h"

class CSuboTopoDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4121;
    static constexpr int kNameEdit = 1179;
    static constexpr int kTextAddCaption = 34430;

    explicit CSuboTopoDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strName;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
