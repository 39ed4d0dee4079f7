// CAddWindows (template 129): the page of the Windows host 1.SD.1, its address.
#pragma once

#include "skin/controls/ds_dialog.h"

class CAddWindows : public CDSDialog {
public:
    explicit CAddWindows(CWnd* parent = nullptr);

    CString m_strAddress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
