// CIpmiRemoteMngDlg: the IPMI power control of a server's management controller (template
// 21057): one property sheet (control 500) with the power page (CIpmiPowerCtrlPage, tab text
// 61363). The opener sets the device object (the document's) and runs the dialog modally; it
// stays open for further actions until closed. User-interface thread only.
#pragma once

#include <memory>

#include "console/administration/ipmi_power_ctrl_page.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;
class CDSPropertySheet;

class CIpmiRemoteMngDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21057;
    static constexpr UINT kSheetId = 500;
    static constexpr unsigned kTabText = 61363;
    static constexpr unsigned kTitleText = 61364;

    explicit CIpmiRemoteMngDlg(CWnd* parent = nullptr);
    ~CIpmiRemoteMngDlg() override;

    BOOL OnInitDialog() override;

    CCommObj* m_pDevice = nullptr;
    CIpmiPowerCtrlPage& Page() { return m_page; }

private:
    std::unique_ptr<CDSPropertySheet> m_pSheet;
    CIpmiPowerCtrlPage m_page;
};
