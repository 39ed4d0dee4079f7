// CEditRootDlg: the new name of the topology tree's root (template 4139): edit 4139 holds the
// name. With m_bReadOnly set the name shows but OK is disabled, so it cannot be confirmed.
#pragma once

#include "skin/controls/ds_dialog.h"

class CEditRootDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4139;
    static constexpr int kNameEdit = 4139;

    explicit CEditRootDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strName;
    int m_bReadOnly = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
