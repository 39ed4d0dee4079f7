// HqErrorDDlg: one item of the system check in full (template 4136): its name, its state and its
// error information, set by the owner before the modal run.
#pragma once

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"

class HqErrorDDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4136;
    static constexpr int kNameStatic = 4015;
    static constexpr int kStateStatic = 4250;
    static constexpr int kErrorStatic = 4063;

    explicit HqErrorDDlg(CWnd* parent = nullptr);

    CString m_strName;
    CString m_strState;
    CString m_strError;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
