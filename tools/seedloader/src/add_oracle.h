// CAddOracle (template 130): the page of the Oracle database 1.SD.2: account, password (masked),
// SID, address, and the port, 1521 unless typed.
#pragma once

#include "skin/controls/ds_dialog.h"

class CAddOracle : public CDSDialog {
public:
    explicit CAddOracle(CWnd* parent = nullptr);

    CString m_strUser;
    CString m_strPassword;
    CString m_strSid;
    CString m_strAddress;
    CString m_strPort = "1521";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
