// CAdPropertyDlg: the login's advanced connection settings (template 21004): web port, single
// data server (radio pair No/Yes), data-server port and HqU port.
#pragma once

#include "skin/controls/ds_dialog.h"

class CAdPropertyDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21004;
    explicit CAdPropertyDlg(CWnd* parent = nullptr);
    ~CAdPropertyDlg() override = default;

    int m_nWebPort = 8121;
    int m_nSingleServer = 0;  // 0 the first radio button (no), 1 the second (yes)
    int m_nDataPort = 8123;
    int m_nHqUPort = 8122;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
