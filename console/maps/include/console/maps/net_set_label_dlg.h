// CNetSetLabelDlg: the label and comment of a stored device configuration version (template
// 21033). The opener sets the configuration's path (shown read-only in 21059) and runs the
// form; after OK the label (21038) and the comment (21060) hold what was typed, as they stand:
// the form checks neither (an empty label comes back empty). It opens with the caret in the
// label, the path being only shown. OK and Cancel are the skin dialog's own. The network
// configuration opens it through NetSetLabelRequest (RegisterMaps).
#pragma once

#include "skin/controls/ds_dialog.h"

class CNetSetLabelDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21033;
    static constexpr int kPathEdit = 21059;
    static constexpr int kLabelEdit = 21038;
    static constexpr int kCommentEdit = 21060;

    explicit CNetSetLabelDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strPath;
    CString m_strLabel;
    CString m_strComment;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Registers the form as the dialog of NetSetLabelRequest (path in; label and comment out after
// OK, left as they were otherwise).
void RegisterNetSetLabelDialog();
