// CZqErrorDlg: the error-report dialog (template 2003). "发送报告" sets the send flag and closes
// with OK, "不发送" closes with OK, anything else with Cancel. Its check boxes are shown, not read.
#pragma once

#include "skin/controls/ds_dialog.h"

class CZqErrorDlg : public CDSDialog {
public:
    CZqErrorDlg();
    int m_bSendReport = 0;

protected:
    void OnSend();
    DECLARE_MESSAGE_MAP()
};
