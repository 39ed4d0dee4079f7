// CRenameDlg: a one-line rename box on the template its owner names (the task-server page's is
// 21036): the text in edit 4003, opened with the caret after its last character; read back on
// IDOK.
#pragma once

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"

class CRenameDlg : public CDSDialog {
public:
    static constexpr UINT kTaskServerTemplate = 21036;
    static constexpr int kTextEdit = 4003;

    explicit CRenameDlg(UINT templateId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
