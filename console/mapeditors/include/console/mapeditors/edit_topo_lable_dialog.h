// CEditTopoLableDialog: the label of a map object (template 4090): edit 4154 holds the label, the
// OK button reads "Edit" (text 33158). After OK m_strLabel holds what was entered.
#pragma once

#include "skin/controls/ds_dialog.h"

class CEditTopoLableDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4090;
    static constexpr int kLabelEdit = 4154;
    static constexpr int kTextEditCaption = 33158;

    explicit CEditTopoLableDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strLabel;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
