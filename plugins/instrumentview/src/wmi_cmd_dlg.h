// CWmiCmdDlg (template 15000): a WMIC command typed by the operator, run against the device
// through the configured tool (Run, or Enter: the default button, once), its output shown in
// the result field and copied to the clipboard by "Copy result".
#pragma once

#include <string>

#include "instrumentview/wmic_runner.h"
#include "skin/controls/ds_dialog.h"

class CWmiCmdDlg : public CDSDialog {
public:
    CWmiCmdDlg(const WmicRequest& device, const WmicLimits& limits, CWnd* parent = nullptr);

    std::string m_strOutput;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;  // Run
    void OnCopyResult();
    DECLARE_MESSAGE_MAP()

private:
    WmicRequest m_device;
    WmicLimits m_limits;
};
