// CAddWebLogic (template 131): the page of the WebLogic server 1.SD.3: address, the port (7001
// unless typed), account, password (masked) and the Java folder.
#pragma once

#include "skin/controls/ds_dialog.h"

class CAddWebLogic : public CDSDialog {
public:
    explicit CAddWebLogic(CWnd* parent = nullptr);

    CString m_strAddress;
    CString m_strPort = "7001";
    CString m_strUser;
    CString m_strPassword;
    CString m_strJavaHome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
